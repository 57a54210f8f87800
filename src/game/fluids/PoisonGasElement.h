// A poison-gas molecule: reports what it touches (PoisonGasElementEventArgs) and, every physics step,
// adds its own acceleration m_Gravity to its body's velocity, so a cloud rises and spreads under a
// ceiling. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class PoisonGasElement final : public BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "PoisonGasElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::PoisonGas; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Authored: world units per second squared.
    Engine::Vec3 m_Gravity;

protected:
    void OnFixedUpdate() override;
};

}  // namespace GameMain
