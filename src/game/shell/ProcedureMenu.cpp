/*
 * Shows the menu with its music, clears away the level scene left behind and waits for a
 * GoToLevelEventArgs. The handler stores the chosen level in the saved record, where the scene
 * change picks it up, and raises a flag; the next OnUpdate makes the change.
 */
#include "game/shell/ProcedureMenu.h"

#include "framework/scene/SceneManager.h"
#include "game/datatables/DRLevel.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GoToLevelEventArgs.h"
#include "game/shell/IFormService.h"
#include "game/shell/ISoundService.h"
#include "game/shell/LevelProgress.h"
#include "game/shell/ProcedureChangeScene.h"

namespace GameMain {

void ProcedureMenu::OnEnter(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnEnter(owner);
    m_GoToLevel = false;
    if (ISoundService* sound = GameEntry::Sound()) sound->PlayMusic(MenuMusicId);
    Listen<GoToLevelEventArgs, &ProcedureMenu::OnGoToLevel>(this, true);
    if (IFormService* ui = GameEntry::UI()) ui->OpenUIForm(UIFormId::Main);
    UnloadLevelScene();
}

void ProcedureMenu::UnloadLevelScene() {
    // Finds the scene through CurrentLevel, so it has to run before OnGoToLevel replaces that
    // value with the next choice.
    const DRLevel* level = LevelProgress::FindLevel(GameEntry::GameSetting()->Data()->CurrentLevel);
    if (!level) return;
    Framework::SceneManager& scene = *GameEntry::Scene();
    const std::string path = AssetUtility::GetLevelSceneAsset(level->LevelName());
    // A scene still loading is unloaded as well, or it could appear behind the menu later.
    if (scene.SceneIsLoaded(path) || scene.SceneIsLoading(path)) scene.UnloadScene(path);
}

void ProcedureMenu::OnGoToLevel(Framework::EventSender, const Framework::EventArgs& e) {
    const auto* goToLevel = dynamic_cast<const GoToLevelEventArgs*>(&e);
    if (!goToLevel) return;
    m_GoToLevel = true;
    GameSettingData& data = *GameEntry::GameSetting()->Data();
    data.CurrentLevel = goToLevel->LevelId();
    // Only the newest level's start is reported; replaying a finished level from the menu sends
    // nothing.
    if (LevelProgress::IsNewestLevel(data.CurrentLevel))
        LevelProgress::TrackLevelStart(data.CurrentLevel, "normal");
}

void ProcedureMenu::OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                             float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_GoToLevel) return;
    m_GoToLevel = false;
    ChangeState<ProcedureChangeScene>();
}

void ProcedureMenu::OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) {
    // Undoes the subscription made in OnEnter with the same record and method; without it the bus
    // would keep calling this procedure while another one runs.
    Listen<GoToLevelEventArgs, &ProcedureMenu::OnGoToLevel>(this, false);
    ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace GameMain
