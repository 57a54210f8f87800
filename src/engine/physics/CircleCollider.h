// A circle of m_Radius around the offset; it grows with the larger of its object's x and y scales.
// Owned by its SceneObject.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CircleCollider final : public Collider {
public:
    std::string_view TypeName() const override { return "CircleCollider"; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) {
        m_Radius = radius;
        MarkShapeChanged();
    }
    void BuildShapes(ShapeBuilder& builder) const override { builder.Circle({}, m_Radius); }

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    float m_Radius = 0.5f;
};

}  // namespace Engine
