/*
 * Reports a rock's contacts, with its trigger switched by speed in each late update, after the
 * base class has done its own.
 */
#include "game/mechanisms/RockElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"
#include "game/shell/GameDataTableComponent.h"

namespace GameMain {

void RockElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<RockElementEventArgs>(*this, other);
}

void RockElement::OnLateUpdate() {
    BaseInteractionElement::OnLateUpdate();
    CheckSpeed();
}

void RockElement::CheckSpeed() {
    const Engine::RigidBody* body = Rigidbody();
    const DRConstant* constant = GameDataTableComponent::Current();
    // Without a body or the constants table the trigger keeps its last state.
    if (!body || !constant) return;
    // A speed exactly at the threshold keeps the trigger on.
    if (body->Velocity().Length() < constant->RockCheckSpeed())
        DisableTrigger();
    else
        EnableTrigger();
}

}  // namespace GameMain
