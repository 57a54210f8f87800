/*
 * Turns a switch by a relative tween when a drag arrives, then swaps its looks once the turn
 * completes. The rotating flag blocks drags during the turn, and the press state inherited from
 * OneMovePerPress blocks the rest of the same swipe.
 */
#include "game/mechanisms/RotarySwitchElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/play/CameraController.h"

namespace GameMain {

float RotarySwitchElement::TurnFor(Engine::Vec2 fromCentre, Engine::Vec2 drag) {
    // With the pointer at (10, 0) from the centre, a drag of (0, 5) gives -50 and so +60; a drag
    // straight through the centre gives 0 and so -60.
    const float z = drag.x * fromCentre.y - drag.y * fromCentre.x;
    return z < 0 ? TurnDegrees : -TurnDegrees;
}

void RotarySwitchElement::OnCreate() {
    m_Transform = &GetTransform();
    m_IsRotated = false;
    m_IsRotating = false;
    ShowLook();
}

void RotarySwitchElement::ShowLook() {
    if (Engine::Transform* t = m_UnturnedLook.Get()) t->Owner().SetActive(!m_IsRotated);
    if (Engine::Transform* t = m_TurnedLook.Get()) t->Owner().SetActive(m_IsRotated);
}

void RotarySwitchElement::OnDrag(const Engine::PointerEventData& data) {
    if (m_IsRotating || PressSpent()) return;
    const CameraController* level = CameraController::Instance();
    const Engine::Camera* camera = level ? level->Camera() : nullptr;
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    // Leaves before the press is spent, so a later drag of the same press can still try.
    if (!camera || !tweens) {
        Engine::Log::Warning("RotarySwitchElement '{0}' has no level camera or tweens to turn with.",
                             Owner().Name());
        return;
    }
    const Engine::Vec2 centre = camera->WorldToScreen(m_Transform->Position());
    m_IsRotating = true;
    SpendPress();
    tweens->RotateZ(*m_Transform, TurnFor(data.Position - centre, data.Delta), TurnTime)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] {
            // Set on completion, not at the start, so IsRotated stays false throughout the first
            // turn.
            m_IsRotated = true;
            m_IsRotating = false;
            ShowLook();
        });
    NotifyHandleTip();
}

}  // namespace GameMain
