/*
 * Reports what enters the end zone while CanTrigger holds; TagTest::None is what lets equal tags
 * through.
 */
#include "game/mechanisms/EndElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void EndElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<EndElementEventArgs>(*this, other, TagTest::None);
}

}  // namespace GameMain
