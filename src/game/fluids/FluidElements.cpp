// Contact reporting of the molecules that publish, and the gas's lift.
#include "engine/Time.h"
#include "game/fluids/MagmaElement.h"
#include "game/fluids/MoleculeContact.h"
#include "game/fluids/PoisonGasElement.h"
#include "game/fluids/WaterElement.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

// The template argument picks the record type to report; CanTrigger is asked inside Touched, so a
// silenced molecule stays quiet without a test here.
void WaterElement::OnTriggerEnter(Engine::Collider& other) {
    MoleculeContact<WaterElementEventArgs>::Touched(*this, other);
}

// This overload drops a collision that has no OtherCollider and passes the rest to the collider
// overload, so both kinds of contact obey one rule.
void WaterElement::OnCollisionEnter(const Engine::Collision& collision) {
    MoleculeContact<WaterElementEventArgs>::Touched(*this, collision);
}

void MagmaElement::OnTriggerEnter(Engine::Collider& other) {
    MoleculeContact<MagmaElementEventArgs>::Touched(*this, other);
}

void MagmaElement::OnCollisionEnter(const Engine::Collision& collision) {
    MoleculeContact<MagmaElementEventArgs>::Touched(*this, collision);
}

void PoisonGasElement::OnTriggerEnter(Engine::Collider& other) {
    MoleculeContact<PoisonGasElementEventArgs>::Touched(*this, other);
}

void PoisonGasElement::OnCollisionEnter(const Engine::Collision& collision) {
    MoleculeContact<PoisonGasElementEventArgs>::Touched(*this, collision);
}

void PoisonGasElement::OnFixedUpdate() {
    Engine::RigidBody* body = Rigidbody();
    if (!body || !body->InPhysics()) return;
    // Added to the current velocity, so motion gained elsewhere is kept. With an m_Gravity.y of 2
    // and a step of 0.02 seconds, the upward speed grows by 0.04 a step.
    body->SetVelocity(body->Velocity() + m_Gravity * Engine::Time::FixedDeltaTime);
}

}  // namespace GameMain
