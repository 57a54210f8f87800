/*
 * Turns a trigger contact into a weapon event: the gates come first, then the subclass hook, then
 * the report to the interaction element found for the touched collider.
 */
#include "game/mechanisms/WeaponElement.h"

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void WeaponElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger() || !Accepts(other)) return;
    OnWeaponTrigger();
    // A contact without an interaction element publishes nothing, although OnWeaponTrigger has
    // already run for it.
    if (BaseInteractionElement* target = ElementContact::FindTarget(other))
        ElementContact::Publish<WeaponElementEventArgs>(*this, *target);
}

bool WeaponElement::Accepts(const Engine::Collider& other) const {
    const int own = Owner().Layer();
    const int theirs = other.Owner().Layer();
    if (own == theirs) return false;
    if (const Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(GetWorld());
        physics && physics->LayersIgnore(own, theirs))
        return false;
    return !ElementContact::HasSameTag(*this, other);
}

}  // namespace GameMain
