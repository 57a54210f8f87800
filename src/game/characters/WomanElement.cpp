#include "game/characters/WomanElement.h"

#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void WomanElement::OnEnable() {
    HumanoidElement::OnEnable();
    s_AllWomans.Add(*this);
}

void WomanElement::OnDisable() {
    HumanoidElement::OnDisable();
    s_AllWomans.Remove(*this);
}

// A dead companion still reports: the tables decide what her contacts mean.
void WomanElement::OnTriggerEnter(Engine::Collider& other) {
    HumanoidElement::OnTriggerEnter(other);
    ElementContact::Report<WomanElementEventArgs>(*this, other, TagTest::None);
}

}  // namespace GameMain
