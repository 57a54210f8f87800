/*
 * Runs the change of level as one coroutine that waits frame by frame: cover the screen, unload
 * the old scene, load the new one, start the music, uncover, enter the level procedure. The scene
 * events only set flags, which the coroutine polls. CurrentLevel in the saved record chooses the
 * scene, and m_LevelSceneName outlives each visit so that the next change knows what to unload.
 */
#include "game/shell/ProcedureChangeScene.h"

#include "engine/Log.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/SceneManager.h"
#include "game/datatables/DRLevel.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/IFormService.h"
#include "game/shell/ISoundService.h"
#include "game/shell/LevelProgress.h"
#include "game/shell/ProcedureMenu.h"

namespace GameMain {

using Framework::LoadSceneFailureEventArgs;
using Framework::LoadSceneSuccessEventArgs;

void ProcedureChangeScene::OnEnter(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnEnter(owner);
    // The procedure object is reused, so results of the previous change are cleared before
    // listening and before the sequence starts; a stale flag would end the wait for loading at
    // once.
    m_ChangeSceneComplete = false;
    m_ChangeSceneFailed = false;
    m_UnplayableLevel.reset();
    ListenToScenes(true);
    m_Sequence = GameEntry::Procedure()->StartSequence(ChangeScene());
}

void ProcedureChangeScene::OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) {
    ListenToScenes(false);
    // A shutdown may come mid-change; the rest of the steps must not run after it.
    if (Framework::ProcedureComponent* host = GameEntry::Procedure()) host->StopSequence(m_Sequence);
    m_Sequence = {};
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureChangeScene::ListenToScenes(bool listen) {
    Listen<LoadSceneSuccessEventArgs, &ProcedureChangeScene::OnLoadSceneSuccess>(this, listen);
    Listen<LoadSceneFailureEventArgs, &ProcedureChangeScene::OnLoadSceneFailure>(this, listen);
}

Engine::Sequence ProcedureChangeScene::ChangeScene() {
    IFormService* ui = GameEntry::UI();
    const std::optional<int> waitForm = ui ? ui->OpenUIForm(UIFormId::SceneWait) : std::nullopt;
    // The form's effect can be asked about only once the form exists, so its loading is waited out
    // first. With no form service or nothing opened, this wait and the fading waits are skipped.
    if (waitForm)
        while (ui->IsLoadingUIForm(*waitForm)) co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // The form's closing-in effect still covers the screen.
    while (WaitFormIsFading(waitForm)) co_await Engine::NextFrame();

    // Here m_LevelSceneName still names the old scene. Its unloading must be over before
    // LoadLevelScene, because a restart loads the very same path again.
    UnloadLevelScene();
    while (LevelSceneIsUnloading()) co_await Engine::NextFrame();
    const bool loading = LoadLevelScene();
    if (loading)
        while (!m_ChangeSceneComplete && !m_ChangeSceneFailed) co_await Engine::NextFrame();
    if (!loading || m_ChangeSceneFailed) {
        // Set before leaving, so that UnplayableLevel can still name the level after this
        // procedure has handed over to the menu.
        m_UnplayableLevel = GameEntry::GameSetting()->Data()->CurrentLevel;
        ReturnToMenu();
        co_return;
    }

    if (ISoundService* sound = GameEntry::Sound()) sound->PlayMusic(LevelMusicId);
    if (ui) {
        // The wait form is spared because it still hides the screen; closing it here would cut off
        // the opening effect started below.
        ui->CloseAllLoadedUIForms(waitForm);
        ui->CloseAllLoadingUIForms();
    }
    if (ISceneWaitForm* form = WaitForm(waitForm)) form->EffectClose();
    co_await Engine::Seconds(RevealSeconds);
    while (WaitFormIsFading(waitForm)) co_await Engine::NextFrame();
    // Looked at only after the scene is loaded and uncovered, so without a level procedure the
    // change still runs through before it goes back to the menu.
    if (!m_LevelProcedure) {
        Engine::Log::Error("No level procedure is installed to play '{0}'.", m_LevelSceneName);
        ReturnToMenu();
        co_return;
    }
    ChangeState(*m_LevelProcedure);
}

void ProcedureChangeScene::UnloadLevelScene() {
    Framework::SceneManager& scene = *GameEntry::Scene();
    // Nothing to do before the first level, when the name is empty, or when the scene is already
    // gone or on its way out, as it can be after the menu has unloaded it.
    if (m_LevelSceneName.empty() || !scene.SceneIsLoaded(m_LevelSceneName) ||
        scene.SceneIsUnloading(m_LevelSceneName))
        return;
    scene.UnloadScene(m_LevelSceneName);
    Engine::Log::Info("卸载场景：{0}", m_LevelSceneName);
}

bool ProcedureChangeScene::LevelSceneIsUnloading() const {
    return !m_LevelSceneName.empty() && GameEntry::Scene()->SceneIsUnloading(m_LevelSceneName);
}

bool ProcedureChangeScene::LoadLevelScene() {
    const int levelId = GameEntry::GameSetting()->Data()->CurrentLevel;
    const DRLevel* level = LevelProgress::FindLevel(levelId);
    if (!level) {
        Engine::Log::Error("Can not find level {0} in the level table.", levelId);
        return false;
    }
    // The name must be stored before LoadScene is called, since OnLoadSceneFailure compares the
    // failed path with it. When the row is missing, the old name stays.
    m_LevelSceneName = AssetUtility::GetLevelSceneAsset(level->LevelName());
    Engine::Log::Info("加载场景：{0}", m_LevelSceneName);
    GameEntry::Scene()->LoadScene(m_LevelSceneName);
    return true;
}

void ProcedureChangeScene::ReturnToMenu() {
    Engine::Log::Error("The level scene is not playable; back to the menu.");
    if (IFormService* ui = GameEntry::UI()) {
        // No serial id is spared here, so the wait form closes too and does not stay over the
        // menu.
        ui->CloseAllLoadedUIForms(std::nullopt);
        ui->CloseAllLoadingUIForms();
    }
    ChangeState<ProcedureMenu>();
}

void ProcedureChangeScene::OnLoadSceneSuccess(Framework::EventSender, const Framework::EventArgs& e) {
    if (dynamic_cast<const LoadSceneSuccessEventArgs*>(&e)) m_ChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(Framework::EventSender, const Framework::EventArgs& e) {
    const auto* failed = dynamic_cast<const LoadSceneFailureEventArgs*>(&e);
    // Failures of other scenes are ignored; only the path asked for by this change ends the wait.
    if (failed && failed->SceneAssetName() == m_LevelSceneName) m_ChangeSceneFailed = true;
}

ISceneWaitForm* ProcedureChangeScene::WaitForm(std::optional<int> serialId) {
    IFormService* ui = GameEntry::UI();
    return ui && serialId ? ui->GetSceneWaitForm(*serialId) : nullptr;
}

bool ProcedureChangeScene::WaitFormIsFading(std::optional<int> serialId) {
    const ISceneWaitForm* form = WaitForm(serialId);
    // A form that is missing or already gone counts as not fading, which lets the waiting loops
    // end instead of hanging.
    return form && !form->EffectFadeIsOver();
}

}  // namespace GameMain
