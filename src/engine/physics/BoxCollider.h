// A rectangle of m_Size around the offset, turned and scaled with its object. Owned by its SceneObject.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    std::string_view TypeName() const override { return "BoxCollider"; }
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) {
        m_Size = size;
        MarkShapeChanged();
    }
    void BuildShapes(ShapeBuilder& builder) const override { builder.Box({}, m_Size); }

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    Vec2 m_Size{1, 1};
};

}  // namespace Engine
