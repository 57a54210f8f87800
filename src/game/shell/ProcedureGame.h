// The level procedure: runs while a level scene is loaded and played, and leaves when a form asks for a new
// GameStage (the level again, a chosen level, the next level, the level with its hint, or the menu).
// Owned by the procedure manager.
#pragma once

#include "framework/event/EventHandler.h"
#include "game/shell/GameStage.h"
#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedureGame final : public ProcedureBase {
protected:
    void OnInit(Framework::ProcedureComponent* owner) override;
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) override;

private:
    void OnGameStageEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void ActOnGameStage(GameStage stage);
    static void OpenGameForm();
    static void ClearUIForms();

    GameStage m_GameStage = GameStage::Undefined;
};

}  // namespace GameMain
