/*
 * Reports a stone's contacts as stone events, and ignores them while its trigger is not allowed.
 */
#include "game/mechanisms/StoneElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void StoneElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<StoneElementEventArgs>(*this, other);
}

}  // namespace GameMain
