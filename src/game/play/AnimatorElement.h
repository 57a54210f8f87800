// An interaction element driven by an animation state machine: asks for states by name (a state that is
// already playing is never restarted), and hands its controller to a cutscene and takes it back.
// Owned by its SceneObject; abstract. The animator is authored; the hero swaps it when it changes skin.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/anim/animator/Animator.h"
#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class AnimatorElement : public BaseInteractionElement {
public:
    // Cross-fades to aniName over the constants' AnimationCrossFadeTime, unless aniName was the last asked.
    virtual void PlayAnimation(std::string_view aniName);
    // A cutscene drives the element: its controller is put aside, then attached again.
    void OnPlayableStart();
    void OnPlayableEnd();

    // Authored in the level scene.
    Engine::Ref<Engine::Animator> m_Animator;
    // The state last asked for through PlayAnimation; empty at first.
    std::string m_CurrentAniName;
    std::shared_ptr<const Engine::AnimatorController> m_AnimatorController;

protected:
    AnimatorElement() = default;

    // Cross-fades the state machine to aniName over AnimationCrossFadeTime, whatever was asked before.
    void CrossFade(std::string_view aniName);
};

}  // namespace GameMain
