// A handle to one tween of a value from a start to an end: what TweenManager's Move, Rotate, Scale, To
// and Value return. The manager owns the tween; see TweenHandle for the lifetime of handles.
#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/TweenHandle.h"

namespace Engine {

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The end given is an offset from the value at the start (a rotation is applied after the start).
    Tween& SetRelative(bool relative = true);
    // Plays from the end given to the value now: the target jumps to the given end at once.
    Tween& From();

private:
    friend class TweenManager;
    using TweenSettings<Tween>::TweenSettings;
};

}  // namespace Engine
