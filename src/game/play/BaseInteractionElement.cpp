/*
 * Switches an element's contact volume and physics layer, and answers where that volume lies; a
 * missing collider or body is tolerated throughout.
 */
#include "game/play/BaseInteractionElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace GameMain {

bool BaseInteractionElement::CanTrigger() const {
    const Engine::Collider* trigger = m_Trigger.Get();
    return trigger && trigger->Enabled();
}

void BaseInteractionElement::DisableInteraction() {
    if (Engine::RigidBody* body = m_Rigidbody.Get()) {
        Engine::SceneObject& object = body->Owner();
        const int layer = object.GetWorld().Layers().NameToLayer(OnlyPhysicsLayer);
        // A negative index means the world has no such layer; the object then keeps its present
        // one.
        if (layer >= 0)
            object.SetLayer(layer);
        else
            Engine::Log::Warning("There is no layer '{0}'.", OnlyPhysicsLayer);
    }
    // Runs even without a body, and through the virtual call, so a subclass's own DisableTrigger
    // is used.
    DisableTrigger();
}

void BaseInteractionElement::DisableTrigger() {
    if (Engine::Collider* trigger = m_Trigger.Get()) trigger->SetEnabled(false);
}

void BaseInteractionElement::EnableTrigger() {
    if (Engine::Collider* trigger = m_Trigger.Get()) trigger->SetEnabled(true);
}

Engine::Vec3 BaseInteractionElement::GetTriggerCenter() const {
    const Engine::Collider* trigger = m_Trigger.Get();
    return trigger ? trigger->WorldBounds().Center() : GetTransform().Position();
}

// A corner, not a direction: a box from (0, 0, 0) to (2, 4, 1) gives (2, 4, 1).
Engine::Vec3 BaseInteractionElement::GetTriggerUp() const {
    const Engine::Collider* trigger = m_Trigger.Get();
    return trigger ? trigger->WorldBounds().Max : GetTransform().Position();
}

}  // namespace GameMain
