// The easing curves a tween can follow: each maps the linear progress 0..1 of a tween to the eased
// progress, 0 at 0 and 1 at 1 (back and elastic curves overshoot in between). Plain functions, no state.
#pragma once

namespace Engine {

// After Linear, families of three in the order in, out, in-out; EaseValue relies on that layout.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween eases with unless told otherwise.
constexpr Ease DefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace Engine
