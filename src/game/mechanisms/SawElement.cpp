/*
 * Spins a saw's blade each update after the weapon's own update; without a blade only the latter
 * runs.
 */
#include "game/mechanisms/SawElement.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace GameMain {

void SawElement::OnUpdate() {
    WeaponElement::OnUpdate();
    Engine::Transform* blade = m_Blade.Get();
    if (!blade) return;
    // At -360 degrees per second, a 0.02 s frame turns it -7.2 degrees.
    const float turn = m_SpinSpeed * GetTime().DeltaTime;
    blade->SetLocalRotation(blade->LocalRotation() * Engine::Quat::AngleAxis(turn, {0, 0, 1}));
}

}  // namespace GameMain
