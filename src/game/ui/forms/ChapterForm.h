// The chapter list: every chapter of the chapter table as a card in a recycling scroll list, opened at the
// player's current chapter; a level button on a card starts that level. The form logic on the root of the
// "ChapterForm" asset; the cards are ChapterItem cells of its list.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class ChapterForm final : public BaseForm {
public:
    // The card the list opens at for that current level: two cards above the level's own, from the first.
    static int OpeningCell(int currentLevel);

    // Closes with the fade.
    void OnClickCloseButton();
    // Back closes the form as its close button does.
    bool OnBackKey() override {
        OnClickCloseButton();
        return true;
    }

    Engine::ScrollList* ScrollList() const { return m_ScrollList.Get(); }

    std::string_view TypeName() const override { return "ChapterForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    Engine::Ref<Engine::ScrollList> m_ScrollList;
};

}  // namespace GameMain
