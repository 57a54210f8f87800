/*
 * Computes eased progress from linear progress. EaseValue settles the end points and Linear
 * itself, then splits the enum value into a curve family and a shape. The family supplies an "in"
 * curve, and the shape decides whether it is used directly, mirrored, or joined from two halves.
 * The code keeps no state between calls.
 */
#include "engine/anim/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

using Curve = float (*)(float);

// Each family is written once as its "in" curve; "out" and "in-out" are derived from it.
float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Quart(float t) {
    return t * t * t * t;
}
float Quint(float t) {
    return t * t * t * t * t;
}
// At 0 the power would still be 2^-10, about 0.001, so zero is returned explicitly.
float Expo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float Circ(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
// Falls to about -0.1 near t = 0.42 before rising to 1.
float Back(float t) {
    return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}
float Elastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of shift puts the sine at its peak at t = 1, so the curve meets 1 there
    // without a jump.
    constexpr float shift = ElasticPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * Pi / ElasticPeriod);
}
// Four parabolas of equal steepness that meet at height 1. The first reaches 7.5625 / 2.75² = 1 at
// t = 1 / 2.75; the second dips to 0.75 and returns to 1 at 2 / 2.75.
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [](float u, float centre, float top) { return n * (u - centre) * (u - centre) + top; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(t, 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t, 2.25f / d, 0.9375f);
    return arc(t, 2.625f / d, 0.984375f);
}
float Bounce(float t) {
    return 1 - OutBounceCurve(1 - t);
}

float In(Curve in, float t) {
    return in(t);
}
float Out(Curve in, float t) {
    return 1 - in(1 - t);
}
// Two half-size copies that meet at 0.5. With Quad, 0.25 gives 0.5² / 2 = 0.125 and 0.75 gives 1 -
// 0.125 = 0.875.
float InOut(Curve in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Family(Curve in, int shape, float t) {
    switch (shape) {
        case 0:
            return In(in, t);
        case 1:
            return Out(in, t);
        default:
            return InOut(in, t);
    }
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Must follow the order of the families in Ease; the assertion below checks their number, not
    // their order.
    static constexpr Curve families[] = {Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce};
    static_assert(static_cast<int>(Ease::InOutBounce) ==
                  static_cast<int>(Ease::InSine) + 3 * static_cast<int>(std::size(families)) - 1);
    // OutCubic is 8 and InSine is 1, so the index is 7: family 7 / 3 = 2 is Cubic and shape 7 % 3
    // = 1 is out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    return Family(families[index / 3], index % 3, t);
}

}  // namespace Engine
