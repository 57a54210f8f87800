// A handle to a running tween or sequence: checks, play controls and the settings both share. Handles
// are small values; one outlives its tween safely (it then reads as not active). The TweenManager owns
// the tween itself; a handle never keeps it alive.
#pragma once

#include <cstdint>

#include "engine/anim/tween/TweenCall.h"
#include "engine/anim/tween/TweenOptions.h"
#include "engine/anim/tween/TweenTarget.h"

namespace Engine {

class TweenManager;
struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;

    // Not killed (a finished tween is killed unless it was told not to be).
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    // Seconds played since it was made, its delay included.
    float Elapsed() const;

    // Ends the tween; completing first sets its end value and runs its completion callback once.
    // A tween inside a sequence is controlled through its sequence and ignores these.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to its start value and its delay, playing.
    void Restart();
    // Jumps to the end (the end of the current loop when it loops without end) and finishes.
    void Complete();
    // Forgets the tween without touching it.
    void Reset() { *this = TweenHandle(); }

    bool operator==(const TweenHandle&) const = default;

protected:
    TweenHandle(TweenManager& manager, std::uint32_t index, std::uint32_t generation)
        : m_Manager(&manager), m_Index(index), m_Generation(generation) {}

    // The tween's record if it is still active and not a piece of a sequence.
    TweenRecord* Configurable() const;
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUpdate(TweenUpdate update, bool ignoreTimeScale);
    void ApplyTarget(const TweenTarget& target);
    void ApplyAutoKill(bool autoKill);
    enum class Hook { Start, Update, StepComplete, Complete };
    void ApplyHook(Hook hook, TweenCall<void()> call);

    friend class TweenManager;
    TweenManager* m_Manager = nullptr;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

// The settings every tween and sequence takes, returning the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    // loops: how often it plays (-1 without end, 0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return self();
    }
    // Which clock drives it; read when it is first advanced. ignoreTimeScale: real time, for forms
    // that play while the game is paused (frame tweens only).
    Self& SetUpdate(TweenUpdate update, bool ignoreTimeScale = false) {
        ApplyUpdate(update, ignoreTimeScale);
        return self();
    }
    // The object the tween is killed with; a plain value tween given a target also dies with it.
    Self& SetTarget(const TweenTarget& target) {
        ApplyTarget(target);
        return self();
    }
    // false: a finished tween stays (paused at its end) until killed, so it can be restarted.
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return self();
    }

    // Callbacks run inside the tween update; they may start and kill tweens, also this one. Each is kept
    // inside the tween (TweenCall says how much it may capture) and destroyed when the tween ends.
    Self& OnStart(TweenCall<void()> call) {
        ApplyHook(Hook::Start, std::move(call));
        return self();
    }
    Self& OnUpdate(TweenCall<void()> call) {
        ApplyHook(Hook::Update, std::move(call));
        return self();
    }
    Self& OnStepComplete(TweenCall<void()> call) {
        ApplyHook(Hook::StepComplete, std::move(call));
        return self();
    }
    Self& OnComplete(TweenCall<void()> call) {
        ApplyHook(Hook::Complete, std::move(call));
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace Engine
