/*
 * Plays the result of a won level and settles it in the saved record. OnOpen fixes the level
 * number, clears the flags of the last opening, chooses which video to offer and starts Present,
 * which animates the gauge and the coins, waits, and then calls RecordWin. A video may pay out
 * before or after that moment; the flags for a recorded win, a paid reward and a waiting skin let
 * both orders end in the same state. OnClose stops the sequence and the tweens it started.
 */
#include "game/ui/results/SuccessForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRLevel.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingData.h"
#include "game/shell/LevelProgress.h"
#include "game/shell/LevelWin.h"
#include "game/ui/UIExtension.h"
#include "game/ui/results/CoinFlight.h"
#include "game/ui/results/ResultForms.h"
#include "game/ui/results/ResultReports.h"
#include "game/ui/results/SkinReveal.h"

namespace GameMain {

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// The cast must come before the division: with two integers a partly filled gauge would always
// come out as 0.
float Progress(int skinProcess) {
    return static_cast<float>(skinProcess) / SuccessForm::FullProgress;
}

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

const DRSkin* SuccessForm::NextSkin(const GameSettingData& data) {
    return LevelWin::NextSkin(data);
}

void SuccessForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickNextButton", [this] { OnClickNextButton(); });
    Handlers().Add("OnClickCoinADButton", [this] { OnClickCoinADButton(); });
    Handlers().Add("OnClickSkinADButton", [this] { OnClickSkinADButton(); });
}

void SuccessForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    m_SkinId = 0;
    m_WinRecorded = m_RewardPaid = m_SkinRewardWaiting = false;
    const GameSettingData* data = ResultForms::Data();
    // The level is copied once, and reports, rewards and the Next button use this copy, so a later
    // change of CurrentLevel in the record does not affect them. OffersSkin reads it too and must
    // therefore run after this line.
    m_PlayLevel = data ? data->CurrentLevel : 0;
    SetActive(m_ADBtns, true);
    const bool offersSkin = OffersSkin();
    SetActive(m_SkinADButtonObj, offersSkin);
    SetActive(m_CoinADButtonObj, !offersSkin);
    // An earlier opening may have left the reveal up; hiding it brings the gauge back before
    // Present fills it.
    if (m_SkinReveal) m_SkinReveal->Hide();
    if (Engine::Component* host = ResultForms::SequenceHost(*this))
        m_UISequence = host->StartSequence(Present());
}

void SuccessForm::OnClose(bool isShutdown, Framework::UserData userData) {
    // Stopping the sequence during its wait also keeps RecordWin from running after the form has
    // closed.
    if (Engine::Component* host = ResultForms::SequenceHost(*this)) host->StopSequence(m_UISequence);
    m_UISequence = {};
    // A later opening of this instance must not be moved by the tweens of this one.
    ResultForms::Kill(m_RoleImage.Get());
    ResultForms::Kill(m_FourClaimRect.Get());
    ResultForms::Kill(m_NextRect.Get());
    if (m_CoinFlight) m_CoinFlight->Stop();
    BaseForm::OnClose(isShutdown, userData);
}

bool SuccessForm::OffersSkin() const {
    const GameSettingData* data = ResultForms::Data();
    const DRLevel* row = LevelProgress::FindLevel(m_PlayLevel);
    // Offering a video for a skin there is none to unlock would pay the player nothing.
    return data && row && LevelProgress::IsNewestLevel(m_PlayLevel) &&
           Engine::SaturatingAdd(data->SkinProcess, row->AwardSkinProgress()) >= FullProgress &&
           NextSkin(*data);
}

Engine::Sequence SuccessForm::Present() {
    const GameSettingData* data = ResultForms::Data();
    const DRLevel* row = LevelProgress::FindLevel(m_PlayLevel);
    if (m_CoinText) m_CoinText->SetText(fmt::format("+ {0}", row ? row->AwardCoin() : 0));
    if (m_RoleImage && data) {
        // The win is not recorded yet, so the saved progress is still the value before this level.
        // The gauge starts there and rises by the level's award; for a replayed level it stays
        // where it is.
        m_RoleImage->SetFillAmount(Progress(data->SkinProcess));
        if (row && LevelProgress::IsNewestLevel(m_PlayLevel))
            ResultForms::FillTo(m_RoleImage.Get(),
                                Progress(Engine::SaturatingAdd(data->SkinProcess, row->AwardSkinProgress())),
                                GaugeSeconds, Engine::DefaultEase);
    }
    // Both rectangles start at scale 0, whatever scale an earlier opening left them with. The
    // first grows at once, the Next button only after the wait.
    ResultForms::SetScale(m_FourClaimRect.Get(), 0);
    ResultForms::SetScale(m_NextRect.Get(), 0);
    ResultForms::GrowIn(m_FourClaimRect.Get());
    // The coins won land in the purse as the win is recorded and its counter starts rolling.
    if (m_CoinFlight && row && row->AwardCoin() > 0) m_CoinFlight->Fly(NextDelay - CoinFlight::FlightSeconds);
    co_await Engine::Seconds(NextDelay);
    ResultForms::GrowIn(m_NextRect.Get());
    RecordWin();
}

void SuccessForm::RecordWin() {
    GameSettingData* data = ResultForms::Data();
    if (!data || !LevelProgress::FindLevel(m_PlayLevel)) return;
    m_WinRecorded = true;
    // The id must be set before the two calls below, which both read it. A waiting skin is given
    // first, so that the reveal already shows it as owned.
    m_SkinId = LevelWin::Record(m_PlayLevel);
    if (m_SkinRewardWaiting) GiveSkin(*data);
    RevealSkin(*data);
}

void SuccessForm::RevealSkin(const GameSettingData& data) {
    // An id of 0 means the win unlocked nothing, and the gauge stays in view.
    if (m_SkinReveal && m_SkinId > 0) m_SkinReveal->Show(m_SkinId, Contains(data.OwnSkins, m_SkinId));
}

void SuccessForm::GiveSkin(GameSettingData& data) {
    m_SkinRewardWaiting = false;
    // A skin that is not unlocked gives nothing, and one already owned is not entered or reported
    // a second time.
    if (!Contains(data.UnlockSkins, m_SkinId) || Contains(data.OwnSkins, m_SkinId)) return;
    data.OwnSkins.push_back(m_SkinId);
    ResultReports::TrackSkinFromAd(m_SkinId, static_cast<int>(data.OwnSkins.size()));
}

void SuccessForm::OnClickNextButton() {
    if (m_PlayLevel < ResultForms::LastLevelId()) {
        // A refused claim leaves the form open and publishes nothing, so the stage is not sent
        // without the claim.
        if (!ClaimSceneChange()) return;
        Close(true);
        ResultForms::Publish(this, GameStage::NextLevel);
        return;
    }
    if (Framework::UIManager* ui = UIExtension::FormManager())
        UIExtension::OpenUIForm(*ui, UIFormId::FinishAll);
}

void SuccessForm::OnClickCoinADButton() {
    RequestVideo(ResultReports::CoinAdPosition, &SuccessForm::OnCoinAdReward);
}

void SuccessForm::OnClickSkinADButton() {
    RequestVideo(ResultReports::SkinAdPosition, &SuccessForm::OnSkinAdReward);
}

void SuccessForm::RequestVideo(std::string_view position, void (SuccessForm::*reward)()) {
    // Checked before the report, so a click while a video is still pending is not counted as
    // another request.
    if (RewardAdPending()) return;
    ResultReports::TrackAdShow(m_PlayLevel, position, false);
    RequestRewardAd(AdTag, [this, reward] { (this->*reward)(); });
}

bool SuccessForm::TakeReward() {
    if (m_RewardPaid) return false;
    m_RewardPaid = true;
    SetActive(m_ADBtns, false);
    return true;
}

void SuccessForm::OnCoinAdReward() {
    GameSettingData* data = ResultForms::Data();
    const DRLevel* row = LevelProgress::FindLevel(m_PlayLevel);
    if (!TakeReward()) return;
    // A level worth 50 coins pays 150 here, besides the 50 of the win itself.
    if (data && row) data->AddCoin(row->AwardCoin() * CoinAdFactor);
    if (m_CoinFlight) m_CoinFlight->Fly();
    ResultReports::TrackAdShow(m_PlayLevel, ResultReports::CoinAdPosition, true);
}

void SuccessForm::OnSkinAdReward() {
    GameSettingData* data = ResultForms::Data();
    if (!TakeReward()) return;
    // A video watched before the win is recorded waits for the skin the win unlocks.
    if (m_WinRecorded) {
        if (data) {
            GiveSkin(*data);
            RevealSkin(*data);
        }
    } else {
        m_SkinRewardWaiting = true;
    }
    ResultReports::TrackAdShow(m_PlayLevel, ResultReports::SkinAdPosition, true);
}

}  // namespace GameMain
