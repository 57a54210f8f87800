/*
 * Binds the two buttons of the quit question, ending the game through the base service or closing
 * the form.
 */
#include "game/ui/forms/QuitForm.h"

#include "game/shell/BaseService.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void QuitForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickQuitButton", [this] { OnClickQuitButton(); });
    Handlers().Add("OnClickCancelButton", [this] { OnClickCancelButton(); });
}

void QuitForm::OnClickQuitButton() {
    BaseService* base = GameEntry::Base();
    // Without the base service the claim is not even attempted.
    if (base && ClaimSceneChange()) base->Quit();
}

void QuitForm::OnClickCancelButton() {
    Close();
}

}  // namespace GameMain
