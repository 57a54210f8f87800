/*
 * Runs a level from entry to exit. OnEnter subscribes the handlers and opens the level to play; a
 * form's request then arrives as an event that is merely stored, and the next OnUpdate turns it
 * into a state change. OnLeave undoes the entry. Two data-node flags, for the hint and for a
 * restart, outlive the run and carry the request over to the next one.
 */
#include "game/play/level/ProcedureGame.h"

#include "engine/Math.h"
#include "framework/datanode/DataNode.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/hints/PlayableController.h"
#include "game/hints/TipController.h"
#include "game/platform/PlatformComponent.h"
#include "game/play/InputController.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/IFormService.h"
#include "game/shell/LevelProgress.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/shell/ProcedureMenu.h"

namespace GameMain {

void ProcedureGame::OnInit(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnInit(owner);
    Framework::DataNode& node = *GameEntry::DataNode();
    node.Set(Constant::Game::CurrentLevelNeedTip, false);
    node.Set(Constant::Game::CurrentLevelIsRestart, false);
}

void ProcedureGame::OnEnter(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnEnter(owner);
    // Cleared before subscribing, so a request that arrives during the rest of the entry is kept.
    m_GameStage = GameStage::Undefined;
    Listen<GameStageEventArgs, &ProcedureGame::OnGameStageEvent>(this, true);
    m_Interactions.Listen(true);
    // The scene change enters here once the level has been wiped open: only now is it shown.
    SetLevelInput(true);
    OpenGameForm();
    Framework::DataNode& node = *GameEntry::DataNode();
    node.Set(Constant::Game::CoinMagmaInteractiveCount, 0);
    node.Set(Constant::Game::CoinRoleInteractiveCount, 0);
    // Reset before StartTipWhenWanted, which sets it again if it registers a listener.
    m_NeedClearPlayableControllerTipFunc = false;
    StartTipWhenWanted();
    PlatformComponent& platform = *GameEntry::Platform();
    // OnLeave does not hide the banner, so it may still be showing from an earlier run.
    if (!platform.BannerAdIsShow()) platform.ShowBannerAd();
}

// Any one of three reasons is enough: a Tip request, the constructor's option or level 1. Level 5
// with neither of the first two returns here without a hint.
void ProcedureGame::StartTipWhenWanted() {
    const bool needTip = GameEntry::DataNode()->Get(Constant::Game::CurrentLevelNeedTip, false);
    // The first level always shows its hint.
    if (!needTip && !m_StartTipOnEveryEntry && GameEntry::GameSetting()->Data()->CurrentLevel != 1) return;
    PlayableController* cutscene = PlayableController::Instance();
    // An opening cutscene shorter than the scene change has ended already, and would never call back.
    if (!cutscene || cutscene->StartPlayableEnded()) {
        StartTip();
        return;
    }
    // Marks m_StartTipListener as holding a registration that OnLeave has to take back.
    m_NeedClearPlayableControllerTipFunc = true;
    m_StartTipListener = cutscene->AddStartPlayableEndListener(&ProcedureGame::StartTip);
}

// The flag, not the listener's number, tells whether there is something to remove. If the cutscene
// is already gone, just the flag is cleared.
void ProcedureGame::DetachTipFromCutscene() {
    if (!m_NeedClearPlayableControllerTipFunc) return;
    if (PlayableController* cutscene = PlayableController::Instance())
        cutscene->RemoveStartPlayableEndListener(m_StartTipListener);
    m_NeedClearPlayableControllerTipFunc = false;
}

void ProcedureGame::SetLevelInput(bool canInput) {
    if (InputController* input = InputController::Instance()) input->SetCanInput(canInput);
}

void ProcedureGame::StartTip() {
    if (TipController* tip = TipController::Instance()) tip->StartTip();
}

// Only stores the request, so the level is not left in the middle of event handling. Of two
// requests before the next update, the later one wins.
void ProcedureGame::OnGameStageEvent(Framework::EventSender, const Framework::EventArgs& e) {
    if (const auto* stage = dynamic_cast<const GameStageEventArgs*>(&e)) m_GameStage = stage->GameStage();
}

void ProcedureGame::OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                             float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_GameStage == GameStage::Undefined) return;
    Framework::DataNode& node = *GameEntry::DataNode();
    // Both flags are cleared before the request is acted on, as ActOnGameStage only ever sets them
    // to true. A restart after a hint run thus gives no hint request and a restart flag of true.
    node.Set(Constant::Game::CurrentLevelNeedTip, false);
    node.Set(Constant::Game::CurrentLevelIsRestart, false);
    ActOnGameStage(m_GameStage);
}

void ProcedureGame::ActOnGameStage(GameStage stage) {
    Framework::DataNode& node = *GameEntry::DataNode();
    GameSettingData& data = *GameEntry::GameSetting()->Data();
    switch (stage) {
        case GameStage::ReStart:
            node.Set(Constant::Game::CurrentLevelIsRestart, true);
            if (LevelProgress::IsNewestLevel(data.CurrentLevel))
                LevelProgress::TrackLevelStart(data.CurrentLevel, "restart");
            return ChangeState<ProcedureChangeScene>();
        case GameStage::AssignLevel:
            // Reported for newest and older levels alike; CurrentLevel must already hold the
            // chosen level, since nothing here sets it.
            LevelProgress::TrackLevelStart(data.CurrentLevel, "normal");
            return ChangeState<ProcedureChangeScene>();
        case GameStage::Menu:
            return ChangeState<ProcedureMenu>();
        case GameStage::NextLevel:
            // Raised before the test and the report, so both concern the level to be loaded: after
            // level 7 they see 8.
            data.CurrentLevel = Engine::SaturatingAdd(data.CurrentLevel, 1);
            if (LevelProgress::IsNewestLevel(data.CurrentLevel))
                LevelProgress::TrackLevelStart(data.CurrentLevel, "normal");
            return ChangeState<ProcedureChangeScene>();
        case GameStage::Tip:
            if (LevelProgress::IsNewestLevel(data.CurrentLevel))
                LevelProgress::TrackLevelStart(data.CurrentLevel, "tip");
            // Read by StartTipWhenWanted when the next run is entered.
            node.Set(Constant::Game::CurrentLevelNeedTip, true);
            return ChangeState<ProcedureChangeScene>();
        case GameStage::Undefined:
            break;
    }
    m_GameStage = GameStage::Undefined;
}

// Input and stored request go first, then what the run has put on screen, then its running work,
// and the subscriptions last.
void ProcedureGame::OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) {
    m_GameStage = GameStage::Undefined;
    // Taps made while the next screen comes must not work the pins of this one.
    SetLevelInput(false);
    m_Outcome.ClearUIForms();
    if (Framework::EntityManager* entity = GameEntry::Entity()) {
        // Entities still loading need their own call, as the first one covers just those already
        // loaded.
        entity->HideAllLoadedEntities();
        entity->HideAllLoadingEntities();
    }
    m_Interactions.StopCoinFlight();
    // Pending form openings, spawns and coin flights of this level run end with it.
    if (Framework::ProcedureComponent* host = GameEntry::Procedure()) host->StopAllSequences();
    m_Spawner.EndRun();
    DetachTipFromCutscene();
    // Pairs with the subscription in OnEnter; this object is entered again for later runs.
    Listen<GameStageEventArgs, &ProcedureGame::OnGameStageEvent>(this, false);
    m_Interactions.Listen(false);
    ProcedureBase::OnLeave(owner, isShutdown);
}

// A game form left open is closed first, so each run begins with a newly opened one.
void ProcedureGame::OpenGameForm() {
    IFormService* ui = GameEntry::UI();
    if (!ui) return;
    if (ui->HasUIForm(UIFormId::Game)) ui->CloseUIForm(UIFormId::Game);
    ui->OpenUIForm(UIFormId::Game);
}

}  // namespace GameMain
