/*
 * Reports a contact with the cage as a CageElementEventArgs, but only while CanTrigger holds.
 */
#include "game/mechanisms/CageElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void CageElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<CageElementEventArgs>(*this, other);
}

}  // namespace GameMain
