// The form of a won level: the coins won, the hero-skin gauge rising by the level's progress, one rewarded
// video (three times the coins again, or the skin this win unlocks) and, after three seconds, the Next
// button. The win is recorded at that moment (coins; for the newest level also the skin progress, an
// unlocked skin and the finished level), so a form closed earlier records nothing. The form logic on the
// root of the "SuccessForm" asset; its presentation runs on the form manager's root.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/shell/LevelWin.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class CoinFlight;
class DRSkin;
class SkinReveal;
class GameSettingData;

class SuccessForm final : public BaseForm {
public:
    static constexpr std::string_view AdTag = "CoinAd";
    static constexpr float NextDelay = 3;
    static constexpr float GaugeSeconds = 1;
    static constexpr int FullProgress = LevelWin::FullProgress;
    // The coin video pays this many times the level's coins on top of the win's own.
    static constexpr int CoinAdFactor = 3;

    // The skin a full gauge unlocks for this record: the row numbered one past the unlocked skins, if it
    // exists and is not unlocked yet; none otherwise.
    static const DRSkin* NextSkin(const GameSettingData& data);

    // Before the last level: closes at once and publishes GameStage::NextLevel. After it: opens the
    // end-of-game form over this one.
    void OnClickNextButton();
    // Report the video asked for ("coin" or "skin"), then ask the platform for it (tag "CoinAd").
    void OnClickCoinADButton();
    void OnClickSkinADButton();
    // The videos paid out; each hides both video buttons, and only the first of them pays in one opening.
    void OnCoinAdReward();
    void OnSkinAdReward();

    int PlayLevel() const { return m_PlayLevel; }
    // The skin this win unlocked; 0 before the win is recorded or when it unlocked none.
    int SkinId() const { return m_SkinId; }
    bool WinRecorded() const { return m_WinRecorded; }

    std::string_view TypeName() const override { return "SuccessForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnClose(bool isShutdown, Framework::UserData userData) override;

private:
    friend void RegisterResultFormComponents(Engine::TypeRegistry& types);

    Engine::Sequence Present();
    // The newest level is won, its row is there and the gauge fills up with a skin to unlock.
    bool OffersSkin() const;
    // Reports the video asked for at that position and asks for it; `reward` runs when it pays out.
    void RequestVideo(std::string_view position, void (SuccessForm::*reward)());
    void RecordWin();
    void GiveSkin(GameSettingData& data);
    // Shows the skin this win unlocked, as owned once it is.
    void RevealSkin(const GameSettingData& data);
    // False when a reward has been paid in this opening already; otherwise hides the video buttons.
    bool TakeReward();

    Engine::Ref<Engine::UIImage> m_RoleImage;
    Engine::Ref<Engine::Text> m_CoinText;
    Engine::Ref<Engine::RectTransform> m_FourClaimRect;
    Engine::Ref<Engine::RectTransform> m_NextRect;
    Engine::Ref<Engine::SceneObject> m_CoinADButtonObj;
    Engine::Ref<Engine::SceneObject> m_SkinADButtonObj;
    Engine::Ref<Engine::SceneObject> m_ADBtns;
    // The coins that fly from the card into the form's purse.
    Engine::Ref<CoinFlight> m_CoinFlight;
    // The new look this win unlocked, shown in place of the gauge.
    Engine::Ref<SkinReveal> m_SkinReveal;

    Engine::SequenceHandle m_UISequence;
    int m_PlayLevel = 0;
    int m_SkinId = 0;
    bool m_WinRecorded = false;
    bool m_RewardPaid = false;
    // A skin video that paid out before the win was recorded: the skin is given when it is unlocked.
    bool m_SkinRewardWaiting = false;
};

}  // namespace GameMain
