// The main menu, for now a stand-in: a title and a Play button that starts the newest level (the one after
// the last finished). Its asset is "MainForm"; the full menu replaces it.
#pragma once

#include "game/ui/BaseForm.h"

namespace GameMain {

class MainForm : public BaseForm {
public:
    // Publishes GoToLevelEventArgs for FinishedLevel + 1, with no sender.
    void OnClickPlayButton();

    std::string_view TypeName() const override { return "MainForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
};

}  // namespace GameMain
