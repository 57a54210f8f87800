/*
 * Gathers the limb bodies once at creation and makes them kinematic, then releases those that
 * still exist when EnableRagDoll is called.
 */
#include "game/characters/RagDollComponent.h"

#include "engine/SceneObject.h"

namespace GameMain {

void RagDollComponent::OnCreate() {
    for (Engine::RigidBody* body : Owner().GetComponentsInChildren<Engine::RigidBody>()) {
        body->SetIsKinematic(true);
        m_Rigidbodies.emplace_back(body);
    }
}

void RagDollComponent::EnableRagDoll() {
    m_IsFree = true;
    for (const auto& body : m_Rigidbodies)
        if (body) body->SetIsKinematic(false);
}

}  // namespace GameMain
