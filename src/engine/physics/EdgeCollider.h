// A line through m_Points, closed when m_Loop. Seen from both sides by default; m_OneSided makes it one
// smooth chain that only its right side (the inside of a clockwise loop) meets, with nothing to catch on
// at the joints. Owned by its SceneObject.
#pragma once

#include "engine/physics/PointListCollider.h"

namespace Engine {

class EdgeCollider final : public PointListCollider {
public:
    std::string_view TypeName() const override { return "EdgeCollider"; }
    void SetLoop(bool loop) {
        m_Loop = loop;
        MarkShapeChanged();
    }
    void SetOneSided(bool oneSided) {
        m_OneSided = oneSided;
        MarkShapeChanged();
    }
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    bool m_Loop = false;
    bool m_OneSided = false;
};

}  // namespace Engine
