// The value a tween carries between its start and its end, as up to four floats, and the conversions
// from and to the value types a tween can animate. Internal to the tween library.
#pragma once

#include <cmath>
#include <concepts>

#include "engine/Math.h"

namespace Engine {

struct TweenValue {
    float v[4] = {};
};

// The types a value or property tween may animate.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

inline TweenValue ToTweenValue(float f) {
    return {{f, 0, 0, 0}};
}
inline TweenValue ToTweenValue(int i) {
    return {{static_cast<float>(i), 0, 0, 0}};
}
inline TweenValue ToTweenValue(Vec2 p) {
    return {{p.x, p.y, 0, 0}};
}
inline TweenValue ToTweenValue(Vec3 p) {
    return {{p.x, p.y, p.z, 0}};
}
inline TweenValue ToTweenValue(Quat q) {
    return {{q.x, q.y, q.z, q.w}};
}
inline TweenValue ToTweenValue(Color c) {
    return {{c.r, c.g, c.b, c.a}};
}

template <class T>
T FromTweenValue(const TweenValue& t);
template <>
inline float FromTweenValue<float>(const TweenValue& t) {
    return t.v[0];
}
// Whole-number tweens (counters) show the nearest whole number.
template <>
inline int FromTweenValue<int>(const TweenValue& t) {
    return static_cast<int>(std::lround(t.v[0]));
}
template <>
inline Vec2 FromTweenValue<Vec2>(const TweenValue& t) {
    return {t.v[0], t.v[1]};
}
template <>
inline Vec3 FromTweenValue<Vec3>(const TweenValue& t) {
    return {t.v[0], t.v[1], t.v[2]};
}
template <>
inline Quat FromTweenValue<Quat>(const TweenValue& t) {
    return {t.v[0], t.v[1], t.v[2], t.v[3]};
}
template <>
inline Color FromTweenValue<Color>(const TweenValue& t) {
    return {t.v[0], t.v[1], t.v[2], t.v[3]};
}

inline TweenValue operator+(const TweenValue& a, const TweenValue& b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline TweenValue LerpTweenValue(const TweenValue& a, const TweenValue& b, float t) {
    TweenValue r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
}

}  // namespace Engine
