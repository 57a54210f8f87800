/*
 * Builds the capsule from its radius, height and direction, as one box with a circle at each end.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace Engine {

void CapsuleCollider::BuildShapes(ShapeBuilder& builder) const {
    // Height 2 and radius 0.5 give 0.5. A height no longer than the diameter gives 0, which leaves
    // a single circle.
    float half = std::max(m_Height * 0.5f - m_Radius, 0.0f);
    bool vertical = m_Direction == CapsuleDirection::Vertical;
    Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    if (half > 0) builder.Box({}, vertical ? Vec2{2 * m_Radius, 2 * half} : Vec2{2 * half, 2 * m_Radius});
    builder.Circle(axis, m_Radius);
    if (half > 0) builder.Circle(-axis, m_Radius);
}

}  // namespace Engine
