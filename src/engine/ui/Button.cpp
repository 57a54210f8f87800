/*
 * Turns a click into a handler call looked up by name, and pointer down, up and exit into a
 * pressed look that ShowPressed applies.
 */
#include "engine/ui/Button.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Button::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    // Comes after the flag is stored, since ShowPressed picks the resting tint from it; a button
    // held down also loses its pressed look here.
    ShowPressed(false);
}

bool Button::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::Click() {
    if (!IsInteractable() || m_OnClick.empty()) return;
    if (!IButtonHandlerOwner::Dispatch(Owner(), m_OnClick, m_Argument))
        Log::Warning("Button '{0}': no handler '{1}' on it or above it.", Owner().Name(), m_OnClick);
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) ShowPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) {
    ShowPressed(false);
}

void Button::OnPointerExit(const PointerEventData&) {
    ShowPressed(false);
}

void Button::OnStart() {
    // Gives the disabled tint to a button that starts out not interactable.
    ShowPressed(false);
}

void Button::OnDisable() {
    ShowPressed(false);
}

Graphic* Button::Target() const {
    return m_TargetGraphic ? m_TargetGraphic.Get() : GetComponent<Graphic>();
}

void Button::ShowPressed(bool pressed) {
    if (RectTransform* rect = GetComponent<RectTransform>())
        rect->SetFeedbackScale(pressed ? m_PressedScale : 1);
    // The resting tint follows the button's own flag alone; a canvas group that forbids
    // interaction does not bring the disabled tint.
    if (Graphic* graphic = Target())
        graphic->SetFeedbackTint(pressed ? m_PressedTint : m_Interactable ? Color::White() : m_DisabledTint);
}

}  // namespace Engine
