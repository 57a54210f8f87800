/*
 * Offers a retry with a hint or a plain restart while a countdown runs. OnOpen starts Present as a
 * sequence, which drives the ring, the number and the buttons' entrance. Refusal, the ring's end
 * and a paid-out video all meet in CloseAndPublish, where the first to claim the scene change
 * decides the next stage. OnClose stops the sequence and kills the tweens.
 */
#include "game/ui/results/FailForm.h"

#include <cmath>
#include <string>

#include "engine/anim/tween/TweenManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingData.h"
#include "game/shell/LevelProgress.h"
#include "game/ui/results/ResultForms.h"
#include "game/ui/results/ResultReports.h"

namespace GameMain {

namespace {
int CurrentLevel() {
    const GameSettingData* data = ResultForms::Data();
    return data ? data->CurrentLevel : 0;
}
}  // namespace

void FailForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickTipButton", [this] { OnClickTipButton(); });
    Handlers().Add("OnClickRefuseButton", [this] { OnClickRefuseButton(); });
}

void FailForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    if (Engine::Component* host = ResultForms::SequenceHost(*this))
        m_UISequence = host->StartSequence(Present());
    const int level = CurrentLevel();
    // Only a loss on the newest level is reported; replaying an older one is not.
    if (LevelProgress::IsNewestLevel(level)) LevelProgress::TrackLevelEnd(level, LevelProgress::Fail);
}

void FailForm::OnClose(bool isShutdown, Framework::UserData userData) {
    // Stopped before the tweens are killed, so that it cannot resume and start the refuse button
    // growing afterwards.
    if (Engine::Component* host = ResultForms::SequenceHost(*this)) host->StopSequence(m_UISequence);
    m_UISequence = {};
    // The ring's end must not restart a level after the form has gone; the number and the buttons must not
    // move a later opening of this instance.
    ResultForms::Kill(m_TimeCircle.Get());
    ResultForms::Kill(m_TimeText.Get());
    ResultForms::Kill(m_TipBtnRect.Get());
    ResultForms::Kill(m_RefuseBtnRect.Get());
    BaseForm::OnClose(isShutdown, userData);
}

Engine::Sequence FailForm::Present() {
    // GrowIn starts from the current scale, so both buttons must be at 0 first.
    ResultForms::SetScale(m_RefuseBtnRect.Get(), 0);
    ResultForms::SetScale(m_TipBtnRect.Get(), 0);
    if (m_TimeCircle) m_TimeCircle->SetFillAmount(1);
    // The ring is the clock that ends the form; the number below is a separate tween of the same
    // length and only displays.
    ResultForms::FillTo(m_TimeCircle.Get(), 0, MTipTime, Engine::Ease::Linear, [this] { OnCircleEnd(); });
    ResultForms::GrowIn(m_TipBtnRect.Get());
    StartCountdownText();
    // The refuse button appears with 7 of the 10 seconds left.
    co_await Engine::Seconds(RefuseDelay);
    ResultForms::GrowIn(m_RefuseBtnRect.Get());
}

void FailForm::StartCountdownText() {
    if (!m_TimeText) return;
    Engine::Text& text = *m_TimeText;
    // Rounds down, so 9.9 shows as "9" and the last second shows "0". The tween keeps a copy of
    // this function that refers to the text, and OnClose kills it by that same text.
    auto show = [&text](float timer) { text.SetText(std::to_string(static_cast<int>(std::floor(timer)))); };
    show(MTipTime);
    if (Engine::TweenManager* tweens = ResultForms::Tweens(text))
        tweens->Value<float>(MTipTime, 0, MTipTime, show).SetEase(Engine::Ease::Linear).SetTarget(text);
}

void FailForm::OnClickTipButton() {
    // A further tap while a video is pending neither reports nor asks again.
    if (RewardAdPending()) return;
    // The last argument tells the two reports apart: false when the video is asked for, true when
    // it has paid out.
    ResultReports::TrackAdShow(CurrentLevel(), ResultReports::TipAdPosition, false);
    RequestRewardAd(AdTag, [this] { GiveTip(); });
}

void FailForm::GiveTip() {
    ResultReports::TrackAdShow(CurrentLevel(), ResultReports::TipAdPosition, true);
    CloseAndPublish(GameStage::Tip);
}

void FailForm::OnClickRefuseButton() {
    CloseAndPublish(GameStage::ReStart);
}

void FailForm::OnCircleEnd() {
    CloseAndPublish(GameStage::ReStart);
}

void FailForm::CloseAndPublish(GameStage stage) {
    // The countdown may end while a refusal fades the form out: the level restarts once.
    if (!ClaimSceneChange()) return;
    Close();
    ResultForms::Publish(this, stage);
}

}  // namespace GameMain
