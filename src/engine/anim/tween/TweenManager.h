// Starts, advances and kills the tweens of one World: moves, rotations and scales of transforms,
// properties through a getter and setter, plain values, and sequences of them. Frame tweens advance
// after the components' update by the frame's game time (or real time), physics tweens in each physics
// step by the fixed step. Registers itself with the World for its lifetime (destroy it before the
// World); owns every tween record, pooled. A tween whose target is destroyed dies without its callbacks.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Subsystem.h"
#include "engine/anim/tween/Tween.h"
#include "engine/anim/tween/TweenPlayback.h"
#include "engine/anim/tween/TweenPool.h"
#include "engine/anim/tween/TweenSequence.h"

namespace Engine {

class World;

class TweenManager final : public Subsystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween manager of a World, or none.
    static TweenManager* Find(const World& world);

    // Transform tweens; the transform is their target. The rotation about z goes the short way round
    // unless made relative.
    Tween Move(Transform& transform, Vec3 to, float duration);
    Tween LocalMove(Transform& transform, Vec3 to, float duration);
    Tween Rotate(Transform& transform, Quat to, float duration);
    Tween LocalRotate(Transform& transform, Quat to, float duration);
    Tween RotateZ(Transform& transform, float degrees, float duration);
    Tween LocalRotateZ(Transform& transform, float degrees, float duration);
    Tween Scale(Transform& transform, Vec3 to, float duration);
    Tween Scale(Transform& transform, float to, float duration) {
        return Scale(transform, Vec3{to, to, to}, duration);
    }

    // A property of `target` (a material float, an alpha, a fill amount, a colour), read at the start
    // through `get` and written each update through `set`. Both are kept in the tween (their captures
    // within TweenCall::Capacity) and must stay valid while `target` lives.
    template <Tweenable T, class Get, class Set>
    requires std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, T> Tween
    To(const TweenTarget& target, Get get, Set set, T to, float duration) {
        return MakeValue(
            target, [get = std::move(get)]() mutable { return ToTweenValue(static_cast<T>(get())); },
            [set = std::move(set)](const TweenValue& v) mutable { set(FromTweenValue<T>(v)); },
            ToTweenValue(to), duration);
    }
    // A plain value from `from` to `to`, handed to `onValue` each update. Give it the owner of the
    // callback with SetTarget, so it dies with that owner.
    template <Tweenable T, class OnValue>
    requires std::is_invocable_v<OnValue&, T> Tween Value(T from, T to, float duration, OnValue onValue) {
        Tween tween = MakeValue(
            {}, nullptr, [on = std::move(onValue)](const TweenValue& v) mutable { on(FromTweenValue<T>(v)); },
            ToTweenValue(to), duration);
        Fix(tween, ToTweenValue(from));
        return tween;
    }
    // An empty sequence; build it before its first update.
    TweenSequence Sequence();

    // Ends every tween and sequence whose target is `target` (and that animates `property`); completing
    // first sets their end values and runs their completion callbacks. Returns how many were ended.
    // Pieces of sequences are left to their sequences.
    int Kill(const TweenTarget& target, bool complete = false) {
        return Kill(target, TweenProperty::Any, complete);
    }
    int Kill(const TweenTarget& target, TweenProperty property, bool complete = false);
    // Ends every tween without callbacks (leaving a level).
    void KillAll();
    bool IsTweening(const TweenTarget& target) const;

    // Tweens and sequences alive (pieces of sequences not counted).
    int ActiveCount() const;
    // Records the pool holds; stops growing in steady play.
    std::size_t PoolCapacity() const { return m_Pool.Capacity(); }

    void OnFixedUpdate(float dt) override;
    void OnUpdate(float dt, float realDt) override;
    void OnPostUpdate(float dt) override;

private:
    friend class TweenHandle;
    friend class Tween;
    friend class TweenSequence;

    std::uint32_t Make(TweenKind kind, float duration);
    Tween MakeTransform(TweenKind kind, Transform& transform, TweenValue to, float duration);
    Tween MakeValue(const TweenTarget& target, TweenCall<TweenValue()> get,
                    TweenCall<void(const TweenValue&)> set, TweenValue to, float duration);
    void Fix(const Tween& tween, TweenValue from);

    // For handles: the record behind one, or none when it has ended.
    TweenRecord* Find(const TweenHandle& handle) { return m_Pool.Find(handle.m_Index, handle.m_Generation); }
    const TweenRecord* Find(const TweenHandle& handle) const {
        return m_Pool.Find(handle.m_Index, handle.m_Generation);
    }
    void KillRecord(std::uint32_t index, bool complete);
    void CompleteRecord(std::uint32_t index);
    void RestartRecord(std::uint32_t index);
    // Puts `piece` into `sequence` at `time`; false (with a warning) when either cannot be built on.
    bool AddPiece(const TweenHandle& sequence, float time, const TweenHandle& piece, bool prepend);
    void AddCallback(const TweenHandle& sequence, float time, TweenCall<void()> call);
    void AddInterval(const TweenHandle& sequence, float seconds, bool prepend);
    TweenRecord* Buildable(const TweenHandle& sequence);
    TweenPlayback& Playback() { return m_Playback; }

    void RunPass(TweenUpdate update, float dt);
    void Step(std::uint32_t index, float dt);
    // Runs `play` on a top-level record, which is killed if it fails or dies on the way.
    template <class Play>
    bool Guarded(std::uint32_t index, Play&& play);
    void JoinPending();
    void Sweep();

    World& m_World;
    TweenPool m_Pool;
    TweenPlayback m_Playback{m_Pool};
    // Top-level records only; killed ones are freed when a pass ends, never while one runs.
    std::vector<std::uint32_t> m_Lists[2];  // by TweenUpdate
    std::vector<std::uint32_t> m_Pending;   // made since the last pass began
    float m_RealDt = 0;
};

}  // namespace Engine
