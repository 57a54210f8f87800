/*
 * Keeps two independent switches for level input and enables the camera's pointer ray caster only
 * while both allow it.
 */
#include "game/play/InputController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace GameMain {

void InputController::OnCreate() {
    LevelSingleton::OnCreate();
    m_PhysicsRaycaster = GetComponent<Engine::PhysicsPointerRaycaster>();
    if (!m_PhysicsRaycaster)
        Engine::Log::Warning("'{0}' has no pointer ray caster to switch.", Owner().Name());
    SetCanInput(false);
}

bool InputController::CanInput() const {
    const Engine::PhysicsPointerRaycaster* raycaster = m_PhysicsRaycaster.Get();
    return raycaster && raycaster->Enabled();
}

void InputController::SetCanInput(bool canInput) {
    m_CanInput = canInput;
    Apply();
}

void InputController::SetBlocked(bool blocked) {
    m_Blocked = blocked;
    Apply();
}

void InputController::Apply() {
    if (Engine::PhysicsPointerRaycaster* raycaster = m_PhysicsRaycaster.Get())
        raycaster->SetEnabled(m_CanInput && !m_Blocked);
}

}  // namespace GameMain
