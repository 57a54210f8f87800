/*
 * Turns a tap on Play into a GoToLevelEventArgs on the event bus; the form itself changes no
 * scene. OnInit ties the handler name to the method.
 */
#include "game/ui/MainForm.h"

#include "framework/event/EventBus.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GoToLevelEventArgs.h"

namespace GameMain {

void MainForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickPlayButton", [this] { OnClickPlayButton(); });
}

void MainForm::OnClickPlayButton() {
    Framework::EventBus* events = GameEntry::Event();
    GameSettingComponent* setting = GameEntry::GameSetting();
    if (!events || !setting || !setting->Data()) return;
    // With FinishedLevel at 0 the event asks for level 1.
    events->Fire(nullptr, GoToLevelEventArgs::Create(setting->Data()->FinishedLevel + 1));
}

}  // namespace GameMain
