// The story book: one page per story row, readable once the player has finished the row's level; the
// arrows leaf back and forth with an animated page turn, during which both arrows are inert. The form logic
// on the root of the "StoryForm" asset.
#pragma once

#include "engine/Ref.h"
#include "engine/anim/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseForm.h"
#include "game/ui/forms/StoryTurnPageEvent.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class StoryForm final : public BaseForm {
public:
    static constexpr std::string_view TurnLeftState = "ClickLeft";
    static constexpr std::string_view TurnRightState = "ClickRight";

    // The last page readable with `finishedLevel`: the row before the first whose UnlockLevel is above it
    // (rows in ascending UnlockLevel), 1 when the first row is already above it or there is no row.
    static int GetNewestStoryId(int finishedLevel);

    void OnClickLeftButton();
    void OnClickRightButton();
    // Closes with the fade.
    void OnClickCloseButton();
    // Back closes the form as its close button does.
    bool OnBackKey() override {
        OnClickCloseButton();
        return true;
    }

    int NewestStoryId() const { return m_NewestStoryId; }
    int CurrentStoryId() const { return m_CurrentStoryId; }

    std::string_view TypeName() const override { return "StoryForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    // The resting page and the arrows for `storyId`; a page without a row closes the form at once.
    void RefreshPage(int storyId);
    // The turning page's texts; false when the page has no row.
    bool RefreshTurnPage(int storyId);
    void SetButtonsInteractable(bool left, bool right);
    void StartTurn(std::string_view state);
    void OnTurnPageEnd();

    Engine::Ref<Engine::Text> m_TitleText;
    Engine::Ref<Engine::Text> m_ContentText;
    Engine::Ref<Engine::Text> m_PageText;
    Engine::Ref<Engine::Button> m_LeftButton;
    Engine::Ref<Engine::Button> m_RightButton;
    Engine::Ref<Engine::SceneObject> m_TurnPageObj;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<StoryTurnPageEvent> m_TurnPageEvent;
    Engine::Ref<Engine::Text> m_TurnTitleText;
    Engine::Ref<Engine::Text> m_TurnContentText;
    Engine::Ref<Engine::Text> m_TurnPageText;
    int m_NewestStoryId = 1;
    int m_CurrentStoryId = 1;
};

}  // namespace GameMain
