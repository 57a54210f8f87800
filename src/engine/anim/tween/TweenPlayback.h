// Moves tween records to a point in their time: reads start values, eases and writes values, walks the
// pieces of sequences through their loops, and runs callbacks. Works on the TweenManager's pool;
// internal to the tween library.
#pragma once

#include <cstdint>

#include "engine/anim/tween/TweenPool.h"

namespace Engine {

class TweenPlayback {
public:
    explicit TweenPlayback(TweenPool& pool) : m_Pool(pool) {}

    // Plays a top-level record to `elapsed` seconds since it was made (delay included). False when it
    // died on the way (a callback killed it). A callback's exception propagates.
    bool Advance(std::uint32_t root, double elapsed);
    // Jumps to the end (of the current loop, for endless loops), running what is passed on the way.
    bool Finish(std::uint32_t root);
    // Back to the start values without callbacks, ready to play again.
    void Rewind(TweenRecord& record);
    // Fixes the start at the given end and the end at the value now, and shows the start at once.
    void MakeFrom(TweenRecord& record);

    // Whether the record's targets, and those of every piece of a sequence, are still alive.
    bool TargetsAlive(const TweenRecord& record) const;
    // Marks a record and its pieces killed.
    void MarkDead(TweenRecord& record);
    // Returns a record and its pieces to the pool.
    void Release(std::uint32_t index);

private:
    struct Pass {
        std::uint32_t Root;
        std::uint32_t Generation;
    };
    struct LoopPoint {
        int Loop = 0;    // the loop played
        float Time = 0;  // seconds into it, before a yoyo turns it round
        int LoopsDone = 0;
        bool Complete = false;
    };

    bool Goto(TweenRecord& record, double elapsed, const Pass& pass);
    bool Fire(const TweenCall<void()>& call, const Pass& pass);
    bool Alive(const Pass& pass) const { return m_Pool.Find(pass.Root, pass.Generation) != nullptr; }
    static LoopPoint Resolve(const TweenRecord& record, double played);
    static bool Backward(const TweenRecord& record, int loop) {
        return record.Loop == LoopType::Yoyo && loop % 2;
    }

    void Startup(TweenRecord& record);
    void RewindPieces(TweenRecord& sequence);
    void ShowAt(TweenRecord& record, const LoopPoint& at);
    bool Walk(TweenRecord& sequence, const LoopPoint& at, const Pass& pass);
    bool WalkForward(TweenRecord& sequence, float from, float to, const Pass& pass);
    bool WalkBackward(TweenRecord& sequence, float from, float to, const Pass& pass);

    TweenPool& m_Pool;
};

}  // namespace Engine
