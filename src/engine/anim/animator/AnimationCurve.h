// Key frames of one animated property, sampled by time: linear, constant (steps) or smooth (ease in and
// out at every key) between keys, held flat before the first key and after the last. A plain value owned
// by its clip.
#pragma once

#include <vector>

#include "engine/anim/animator/AnimatedProperty.h"

namespace Engine {

enum class CurveInterpolation { Linear, Constant, Smooth };

struct CurveKey {
    float Time = 0;  // seconds into the clip
    CurveValue Value{};
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in time order, at least one.
    AnimationCurve(PropertyAddress address, std::vector<CurveKey> keys, CurveInterpolation interpolation)
        : m_Address(address), m_Keys(std::move(keys)), m_Interpolation(interpolation) {}

    const PropertyAddress& Address() const { return m_Address; }
    CurveInterpolation Interpolation() const { return m_Interpolation; }
    const std::vector<CurveKey>& Keys() const { return m_Keys; }
    float EndTime() const { return m_Keys.empty() ? 0 : m_Keys.back().Time; }

    CurveValue Evaluate(float time) const;

private:
    PropertyAddress m_Address;
    std::vector<CurveKey> m_Keys;
    CurveInterpolation m_Interpolation = CurveInterpolation::Linear;
};

}  // namespace Engine
