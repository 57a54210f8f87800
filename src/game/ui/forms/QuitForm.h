// Asks whether to quit, over the main menu, when the back key is pressed there: Quit ends the game (the
// progress is saved as on any quit), Cancel or the back key again closes the question and the menu goes
// on. The form logic on the root of the "QuitForm" asset.
#pragma once

#include "game/ui/BaseForm.h"

namespace GameMain {

class QuitForm final : public BaseForm {
public:
    // Asks the host to end the game; once per opening.
    void OnClickQuitButton();
    // Closes with the fade.
    void OnClickCancelButton();
    bool OnBackKey() override {
        OnClickCancelButton();
        return true;
    }

    std::string_view TypeName() const override { return "QuitForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
};

}  // namespace GameMain
