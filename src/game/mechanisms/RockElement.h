// A rock: a heavy body that harms what it hits only while it moves at RockCheckSpeed or faster; slower, its
// contact volume is off. The contact volume sits on a child of the rock's body, so the solid shape the
// characters stand on and push finds no element and harms nobody. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class RockElement final : public BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "RockElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Rock; }

    void OnTriggerEnter(Engine::Collider& other) override;
    // Switches the contact volume on at RockCheckSpeed or faster, off below it.
    void CheckSpeed();

protected:
    void OnLateUpdate() override;
};

}  // namespace GameMain
