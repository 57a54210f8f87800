// Values over a particle's life: keys at times from 0 (birth) to 1 (death), read by linear
// interpolation between the two keys around a time. Authored with the effect; plain values.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Math.h"

namespace Engine {

template <class V>
struct ParticleKey {
    float Time = 0;  // fraction of the particle's life, 0..1
    V Value{};
};

using ParticleFloatKey = ParticleKey<float>;
using ParticleColorKey = ParticleKey<Color>;

inline float LerpKeyValue(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Color LerpKeyValue(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// The value at life fraction t of keys sorted by time; `none` when there are no keys.
template <class V>
V EvaluateKeys(const std::vector<ParticleKey<V>>& keys, float t, V none) {
    if (keys.empty()) return none;
    if (t <= keys.front().Time) return keys.front().Value;
    if (t >= keys.back().Time) return keys.back().Value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.Time; });
    auto prev = next - 1;
    const float span = next->Time - prev->Time;
    return LerpKeyValue(prev->Value, next->Value, span > 0 ? (t - prev->Time) / span : 1);
}

template <class V>
void SortKeys(std::vector<ParticleKey<V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

}  // namespace Engine
