// Base of the colliders drawn through a list of points in the object's plane: polygons and edge lines.
// Owned by its SceneObject.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class PointListCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> points) {
        m_Points = std::move(points);
        MarkShapeChanged();
    }

protected:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    std::vector<Vec2> m_Points;
};

}  // namespace Engine
