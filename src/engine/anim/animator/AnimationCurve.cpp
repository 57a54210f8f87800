/*
 * Samples a curve by binary search over its time-ordered keys, holding the end values outside
 * their range.
 */
#include "engine/anim/animator/AnimationCurve.h"

#include <algorithm>

namespace Engine {

CurveValue AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return {};
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.Time; });
    if (next == m_Keys.begin()) return m_Keys.front().Value;
    if (next == m_Keys.end()) return m_Keys.back().Value;
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    if (m_Interpolation == CurveInterpolation::Constant) return a.Value;
    // The search leaves a.Time <= time < b.Time, so the divisor is above zero even where other
    // keys share a time.
    float t = (time - a.Time) / (b.Time - a.Time);
    if (m_Interpolation == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
    return MixKeys(m_Address, a.Value, b.Value, t);
}

}  // namespace Engine
