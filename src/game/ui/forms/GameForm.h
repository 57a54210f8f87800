// The in-game form over a level: the level's title, a hint after a rewarded video, a restart and the way
// back to the menu, and a developer button that skips to the next level while the debugger window is
// open. It publishes the GameStageEventArgs the level procedure acts on and never closes itself. The form
// logic on the root of the "GameForm" asset.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class GameForm final : public BaseForm {
public:
    static constexpr std::string_view TipAdTag = "Tip";

    // "第{0}关" with the level number.
    static std::string LevelTitle(int level);

    // Reports the hint video asked for, then asks the platform for it with GiveTip as the reward.
    void OnClickTipButton();
    // The hint video paid out: reports it and publishes GameStage::Tip, sent by this form.
    void GiveTip();
    // GameStage::ReStart, sent by this form.
    void OnClickRestartButton();
    // GameStage::Menu, with no sender.
    void OnClickMainButton();
    // Back leaves the level for the menu as the menu button does.
    bool OnBackKey() override {
        OnClickMainButton();
        return true;
    }
    // GameStage::NextLevel, with no sender.
    void OnClickTestNextButton();

    std::string_view TypeName() const override { return "GameForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    // Shows the developer button exactly while the debugger window is open.
    void FollowDebugger();
    static void TrackTipAd(bool success);

    Engine::Ref<Engine::Text> m_LevelText;
    Engine::Ref<Engine::SceneObject> m_TestNext;
};

}  // namespace GameMain
