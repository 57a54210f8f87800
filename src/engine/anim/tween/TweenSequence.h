// A handle to a sequence: a timeline of tweens, pauses and callbacks that plays, loops and dies as one.
// Built right after TweenManager::Sequence(), before its first update; the pieces put in belong to it
// from then on (kills of their targets leave them alone; the sequence dies if a target of theirs dies).
#pragma once

#include "engine/anim/tween/TweenHandle.h"

namespace Engine {

class TweenSequence : public TweenSettings<TweenSequence> {
public:
    TweenSequence() = default;

    // After everything already in.
    TweenSequence& Append(const TweenHandle& piece);
    // At the same time as the piece put in last.
    TweenSequence& Join(const TweenHandle& piece);
    // At `time` seconds from the sequence's start.
    TweenSequence& Insert(float time, const TweenHandle& piece);
    // Before everything already in, which moves back by the piece's length.
    TweenSequence& Prepend(const TweenHandle& piece);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(TweenCall<void()> call);
    TweenSequence& InsertCallback(float time, TweenCall<void()> call);

    // Seconds of one loop.
    float Duration() const;

private:
    friend class TweenManager;
    using TweenSettings<TweenSequence>::TweenSettings;
};

}  // namespace Engine
