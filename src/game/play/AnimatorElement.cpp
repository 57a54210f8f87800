/*
 * Passes state names to the animator, remembering the last one so that repeats are ignored, and
 * parks the animator's controller while a cutscene plays.
 */
#include "game/play/AnimatorElement.h"

#include <utility>

#include "game/shell/GameDataTableComponent.h"

namespace GameMain {

namespace {

// Without a constants row the fade takes 0 seconds.
float CrossFadeTime() {
    const DRConstant* constant = GameDataTableComponent::Current();
    return constant ? constant->AnimationCrossFadeTime() : 0.0f;
}

}  // namespace

void AnimatorElement::PlayAnimation(std::string_view aniName) {
    if (aniName == m_CurrentAniName) return;
    m_CurrentAniName = aniName;
    CrossFade(aniName);
}

// Leaves m_CurrentAniName untouched, so PlayAnimation still compares with the last name given to
// it.
void AnimatorElement::CrossFade(std::string_view aniName) {
    if (Engine::Animator* animator = m_Animator.Get()) animator->CrossFade(aniName, CrossFadeTime());
}

void AnimatorElement::OnPlayableStart() {
    Engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    // A second start while one cutscene runs must not forget the controller put aside by the first.
    if (auto controller = animator->DetachController()) m_AnimatorController = std::move(controller);
}

void AnimatorElement::OnPlayableEnd() {
    Engine::Animator* animator = m_Animator.Get();
    if (!animator || !m_AnimatorController) return;
    // The exchange empties the member, so a second end without a new start does nothing.
    animator->AttachController(std::exchange(m_AnimatorController, nullptr));
}

}  // namespace GameMain
