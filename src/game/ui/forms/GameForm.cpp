/*
 * Turns the presses on the in-game form into stage events on the event bus. OnInit binds each
 * button's handler name to a method, and a handler that changes the stage publishes only after
 * ClaimSceneChange grants it. The tip takes a longer path: the click reports and requests a video,
 * and GiveTip runs later as the reward callback.
 */
#include "game/ui/forms/GameForm.h"

#include <array>

#include "engine/SceneObject.h"
#include "framework/event/EventBus.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/DebuggerService.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameStageEventArgs.h"

namespace GameMain {

namespace {
// Gives 0 when the settings component or its data is missing, so the title then reads "第0关".
int CurrentLevel() {
    const GameSettingComponent* setting = GameEntry::GameSetting();
    return setting && setting->Data() ? setting->Data()->CurrentLevel : 0;
}

void Publish(Framework::EventSender sender, GameStage stage) {
    if (Framework::EventBus* events = GameEntry::Event())
        events->Fire(sender, GameStageEventArgs::Create(stage));
}
}  // namespace

std::string GameForm::LevelTitle(int level) {
    return "第" + std::to_string(level) + "关";
}

void GameForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickTipButton", [this] { OnClickTipButton(); });
    Handlers().Add("OnClickRestartButton", [this] { OnClickRestartButton(); });
    Handlers().Add("OnClickMainButton", [this] { OnClickMainButton(); });
    Handlers().Add("OnClickTestNextButton", [this] { OnClickTestNextButton(); });
}

void GameForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    if (m_LevelText) m_LevelText->SetText(LevelTitle(CurrentLevel()));
    FollowDebugger();
}

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    FollowDebugger();
}

// Runs on opening and on each update, so it compares the state first and calls SetActive only when
// the debugger window has opened or closed since.
void GameForm::FollowDebugger() {
    const DebuggerService* debugger = GameEntry::Debugger();
    const bool show = debugger && debugger->ActiveWindow();
    if (m_TestNext && m_TestNext->ActiveSelf() != show) m_TestNext->SetActive(show);
}

void GameForm::TrackTipAd(bool success) {
    PlatformComponent* platform = GameEntry::Platform();
    if (!platform) return;
    // Keys and values alternate, four pairs in eight entries; a new parameter needs both entries
    // and a larger array size.
    const std::array<EventValue, 8> params{
        "level_id_new", CurrentLevel(), "ad_type",        "rewarded",
        "ad_pos",       "tip",          "ad_success_new", success ? "true" : "false"};
    platform->TrackEvent("zk_ad_show", params);
}

void GameForm::OnClickTipButton() {
    // While a video is pending, another tap neither reports nor requests a second one.
    if (RewardAdPending()) return;
    TrackTipAd(false);
    RequestRewardAd(TipAdTag, [this] { GiveTip(); });
}

void GameForm::GiveTip() {
    // Reported before the claim, so a video that paid out is counted even when the scene change is
    // refused.
    TrackTipAd(true);
    if (ClaimSceneChange()) Publish(this, GameStage::Tip);
}

void GameForm::OnClickRestartButton() {
    if (ClaimSceneChange()) Publish(this, GameStage::ReStart);
}

void GameForm::OnClickMainButton() {
    if (ClaimSceneChange()) Publish(nullptr, GameStage::Menu);
}

void GameForm::OnClickTestNextButton() {
    if (ClaimSceneChange()) Publish(nullptr, GameStage::NextLevel);
}

}  // namespace GameMain
