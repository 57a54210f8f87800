/*
 * Raises open and close events and swaps two pictures as bodies touch and leave a switch, with the
 * close either immediate or delayed.
 */
#include "game/mechanisms/SwitcherElement.h"

#include "engine/SceneObject.h"

namespace GameMain {

namespace {

constexpr std::string_view DelayCloseKey = "DelayClose";

void Show(const Engine::Ref<Engine::Transform>& picture, bool shown) {
    if (Engine::Transform* t = picture.Get()) t->Owner().SetActive(shown);
}

}  // namespace

void SwitcherElement::OnCreate() {
    Set(false);
}

void SwitcherElement::Set(bool isPressed) {
    m_IsPressed = isPressed;
    Show(m_Open, isPressed);
    Show(m_Close, !isPressed);
}

void SwitcherElement::OnCollisionEnter(const Engine::Collision&) {
    // Drops a close still pending from an earlier exit, so it can't fire during this contact.
    CancelInvoke(DelayCloseKey);
    // Listeners run before the state and the pictures change.
    OnOpen.Invoke();
    Set(!m_IsPressed);
}

void SwitcherElement::OnCollisionExit(const Engine::Collision&) {
    CancelInvoke(DelayCloseKey);
    if (m_CloseDelayTime <= 0)
        DelayClose();
    else
        Invoke(DelayCloseKey, CloseDelay, [this] { DelayClose(); });
}

void SwitcherElement::DelayClose() {
    OnClose.Invoke();
    Set(!m_IsPressed);
}

}  // namespace GameMain
