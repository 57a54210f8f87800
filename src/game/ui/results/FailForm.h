// The form of a lost level: a ten-second countdown (a ring emptying around the seconds left) after which
// the level restarts, the hint button that plays the level again with its hint after a rewarded video, and
// from three seconds on the refuse button that restarts at once. Opening it reports the end of the newest
// level. The form logic on the root of the "FailForm" asset; its presentation runs on the form manager's
// root.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/shell/GameStage.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class FailForm final : public BaseForm {
public:
    static constexpr float MTipTime = 10;
    static constexpr float RefuseDelay = 3;
    static constexpr std::string_view AdTag = "Tip";

    // Report the hint video asked for, then ask the platform for it (tag "Tip").
    void OnClickTipButton();
    // Closes with the fade and publishes GameStage::ReStart.
    void OnClickRefuseButton();
    // The hint video paid out: reports it, closes with the fade and publishes GameStage::Tip.
    void GiveTip();
    // The countdown ran out: as refusing.
    void OnCircleEnd();

    std::string_view TypeName() const override { return "FailForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnClose(bool isShutdown, Framework::UserData userData) override;

private:
    friend void RegisterResultFormComponents(Engine::TypeRegistry& types);

    Engine::Sequence Present();
    void StartCountdownText();
    void CloseAndPublish(GameStage stage);

    Engine::Ref<Engine::Text> m_TimeText;
    Engine::Ref<Engine::UIImage> m_TimeCircle;
    Engine::Ref<Engine::RectTransform> m_TipBtnRect;
    Engine::Ref<Engine::RectTransform> m_RefuseBtnRect;
    Engine::SequenceHandle m_UISequence;
};

}  // namespace GameMain
