// A saw: a round blade that spins in place and hurts whatever touches it, reporting as any weapon. The
// blade only turns for the look; the harm is the toucher's interaction result. Owned by its SceneObject.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/mechanisms/WeaponElement.h"

namespace GameMain {

class SawElement final : public WeaponElement {
public:
    std::string_view TypeName() const override { return "SawElement"; }

    // Authored in the level scene: the turning blade and its speed, degrees per second (positive turns
    // counter-clockwise).
    Engine::Ref<Engine::Transform> m_Blade;
    float m_SpinSpeed = -360;

protected:
    void OnUpdate() override;
};

}  // namespace GameMain
