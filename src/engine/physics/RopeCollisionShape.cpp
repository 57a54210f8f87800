/*
 * Asks the physics world, when there is one, to refresh the owner's phases after each enable,
 * disable or phase change.
 */
#include "engine/physics/RopeCollisionShape.h"

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void RopeCollisionShape::SetPhase(int phase) {
    m_Phase = phase;
    Refresh();
}

void RopeCollisionShape::Refresh() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->RefreshPhases(Owner());
}

}  // namespace Engine
