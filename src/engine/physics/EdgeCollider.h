// A line through m_Points, closed when m_Loop. Seen from both sides by default; m_OneSided makes it one
// smooth chain that only its right side (the inside of a clockwise loop) meets, with nothing to catch on
// at the joints. Owned by its SceneObject.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class EdgeCollider final : public Collider {
public:
    std::string_view TypeName() const override { return "EdgeCollider"; }
    const std::vector<Vec2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points) {
        m_Points = std::move(points);
        MarkShapeChanged();
    }
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    std::vector<Vec2> m_Points;
    bool m_Loop = false;
    bool m_OneSided = false;
};

}  // namespace Engine
