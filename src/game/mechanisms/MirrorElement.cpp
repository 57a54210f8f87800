/*
 * Reflects directions about a mirror's normal and reports contacts while the trigger is allowed.
 */
#include "game/mechanisms/MirrorElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

// The normal's sign doesn't matter: (1, -1, 0) about (0, 1, 0) or (0, -1, 0) gives (1, 1, 0).
Engine::Vec3 MirrorElement::Reflect(Engine::Vec3 direction, Engine::Vec3 normal) {
    return direction - normal * (2 * Engine::Vec3::Dot(direction, normal));
}

void MirrorElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<MirrorElementEventArgs>(*this, other);
}

}  // namespace GameMain
