// The level procedure: runs while a level scene is loaded and played. It settles contacts through the
// interaction handlers, opens the result forms at the outcome, spawns the elements interactions ask for,
// and leaves when a form asks for a new GameStage (the level again, a chosen level, the next level, the
// level with its hint, or the menu). Owned by the procedure manager; installed by the play layer.
#pragma once

#include "framework/event/EventHandler.h"
#include "game/play/ElementSpawner.h"
#include "game/play/LevelOutcome.h"
#include "game/play/level/InteractionHandlers.h"
#include "game/shell/GameStage.h"
#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedureGame final : public ProcedureBase {
public:
    // startTipOnEveryEntry: every level run starts its hint, not only level 1 and a run asked for by Tip.
    explicit ProcedureGame(bool startTipOnEveryEntry = false)
        : m_Interactions(m_Outcome, m_Spawner), m_StartTipOnEveryEntry(startTipOnEveryEntry) {}

    // The level is won or lost (for the interaction handlers and tests).
    LevelOutcome& Outcome() { return m_Outcome; }
    ElementSpawner& Spawner() { return m_Spawner; }
    InteractionHandlers& Handlers() { return m_Interactions; }

protected:
    void OnInit(Framework::ProcedureComponent* owner) override;
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) override;

private:
    void OnGameStageEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void ActOnGameStage(GameStage stage);
    // Starts the hint when this run wants one: at once, or when the opening cutscene ends.
    void StartTipWhenWanted();
    void DetachTipFromCutscene();
    static void StartTip();
    static void SetLevelInput(bool canInput);
    static void OpenGameForm();

    GameStage m_GameStage = GameStage::Undefined;
    LevelOutcome m_Outcome;
    ElementSpawner m_Spawner;
    InteractionHandlers m_Interactions;
    bool m_StartTipOnEveryEntry = false;
    bool m_NeedClearPlayableControllerTipFunc = false;
    int m_StartTipListener = 0;
};

}  // namespace GameMain
