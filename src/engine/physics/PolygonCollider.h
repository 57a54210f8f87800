// A closed polygon through m_Points (any winding, convex or not, no crossing edges): a convex one of up
// to 8 points is one shape, any other is cut into triangles. Owned by its SceneObject.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class PolygonCollider final : public Collider {
public:
    std::string_view TypeName() const override { return "PolygonCollider"; }
    const std::vector<Vec2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points) {
        m_Points = std::move(points);
        MarkShapeChanged();
    }
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    std::vector<Vec2> m_Points;
};

}  // namespace Engine
