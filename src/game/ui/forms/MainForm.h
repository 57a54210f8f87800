// The main menu: Play continues with the next unfinished level, and buttons open the chapter list, the skin
// list and the story pages or follow the link to the players' chat group. Its entrance animation plays the
// first time it opens after start-up; when progress can not be saved it says so, once. The form logic on the
// root of the "MainForm" asset.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Ref.h"
#include "engine/anim/animator/AnimationEventReceiver.h"
#include "engine/anim/animator/Animator.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class MainForm final : public BaseForm, public Engine::AnimationEventReceiver {
public:
    static constexpr std::string_view EntranceState = "Main";
    // The controller's default state: every animated part at rest, Play breathing. The entrance's last
    // event hands over to it.
    static constexpr std::string_view RestState = "Idle";
    static constexpr std::string_view EntranceEndEvent = "OnEntranceEnd";

    // Hands a web address to the system; false when it could not.
    using LinkOpener = std::function<bool(std::string_view address)>;

    // The level Play starts: the next unfinished one, or once all are done the current one (the last level
    // when the current one is not below it or was never chosen).
    static int ChoosePlayLevel(int finishedLevel, int currentLevel, int maxLevel);

    // Publishes GoToLevelEventArgs for ChoosePlayLevel, with no sender.
    void OnClickPlayButton();
    void OnClickChapterFormButton();
    void OnClickRoleFormButton();
    void OnClickStoryButton();
    // Opens the chat-group address through the link opener.
    void OnClickQQButton();
    // Back on the menu asks whether to quit (UIFormId::Quit).
    bool OnBackKey() override;

    // The system's opener unless replaced (tests).
    void SetLinkOpener(LinkOpener opener) { m_LinkOpener = std::move(opener); }

    void OnAnimationEvent(std::string_view name, std::string_view arg) override;

    std::string_view TypeName() const override { return "MainForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    void PlayEntranceOnce();
    void ShowSaveNotice();

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::SceneObject> m_SaveNotice;  // shown on the first opening after a save failed
    LinkOpener m_LinkOpener;
};

}  // namespace GameMain
