// A closed polygon through m_Points (any winding, convex or not, no crossing edges): a convex one of up
// to 8 points is one shape, any other is cut into triangles. Owned by its SceneObject.
#pragma once

#include "engine/physics/PointListCollider.h"

namespace Engine {

class PolygonCollider final : public PointListCollider {
public:
    std::string_view TypeName() const override { return "PolygonCollider"; }
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace Engine
