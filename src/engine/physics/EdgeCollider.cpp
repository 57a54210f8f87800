/*
 * Hands the points on as one chain when one-sided, otherwise as a separate edge per neighbouring
 * pair.
 */
#include "engine/physics/EdgeCollider.h"

namespace Engine {

void EdgeCollider::BuildShapes(ShapeBuilder& builder) const {
    if (m_OneSided) {
        builder.Chain(m_Points, m_Loop);
        return;
    }
    std::size_t count = m_Points.size();
    for (std::size_t i = 0; i + 1 < count; ++i) builder.Edge(m_Points[i], m_Points[i + 1]);
    // With two points the closing edge would only repeat the first one backwards.
    if (m_Loop && count > 2) builder.Edge(m_Points[count - 1], m_Points[0]);
}

}  // namespace Engine
