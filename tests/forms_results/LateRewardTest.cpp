// A rewarded video may pay out after the form that asked for it has gone: the in-game, success and fail
// forms then pay nothing alike (no stage, no coins, no report of a reward). While a video is on its way,
// tapping its button again asks for no second one.
#include <gmock/gmock.h>

#include "forms_results/ResultRig.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameEntry.h"

namespace ResultsTest {
namespace {

using GameMain::UIFormId;

struct LateRewardCase {
    const char* Name;
    UIFormId Form;
    std::string_view Button;
    const char* Tag;
};

void PrintTo(const LateRewardCase& c, std::ostream* out) {
    *out << c.Name;
}

class LateRewardTest : public ResultRig, public testing::WithParamInterface<LateRewardCase> {
protected:
    void SetUp() override {
        m_HoldRewards = true;
        Start();
    }
};

TEST_P(LateRewardTest, ARewardAfterItsFormClosedPaysNothing) {
    const LateRewardCase& c = GetParam();
    if (c.Form != UIFormId::Game) Open(c.Form);
    RunSeconds(1.2);  // the result forms' video buttons have grown in
    const int coins = Data().Coin;
    Tap(c.Form, c.Button);
    EXPECT_THAT(EventLines("zk_ad_show"), testing::ElementsAre(testing::HasSubstr("ad_success_new:false")));
    Form<GameMain::BaseForm>(c.Form)->Close(true);
    RunSeconds(0.2);

    GameMain::GameEntry::Platform()->OnRewardAdSuccessCallBack(c.Tag);
    RunSeconds(0.5);
    EXPECT_EQ(Current(), "GameMain::ProcedureGame") << "no stage was sent";
    EXPECT_EQ(Data().Coin, coins);
    EXPECT_EQ(EventLines("zk_ad_show").size(), 1u) << "no reward is reported";
}

TEST_P(LateRewardTest, AVideoButtonAsksOnceUntilItsVideoPaysOrFails) {
    const LateRewardCase& c = GetParam();
    if (c.Form != UIFormId::Game) Open(c.Form);
    RunSeconds(1.2);
    for (int i = 0; i < 3; ++i) {
        Tap(c.Form, c.Button);
        RunSeconds(0.2);
    }
    EXPECT_THAT(EventLines("zk_ad_show"), testing::ElementsAre(testing::HasSubstr("ad_success_new:false")))
        << "one video asked for";

    // The video covers the game and closes unpaid: the player is back, and the button asks again.
    m_Game->OnApplicationPause(true);
    Tap(c.Form, c.Button);
    m_Game->OnApplicationPause(false);
    RunSeconds(0.2);
    EXPECT_EQ(EventLines("zk_ad_show").size(), 1u) << "not while the video still covers the game";
    Tap(c.Form, c.Button);
    Tap(c.Form, c.Button);
    EXPECT_EQ(EventLines("zk_ad_show").size(), 2u) << "asked again once the first had failed";

    // No video comes up at all: after a while the button asks again.
    RunSeconds(GameMain::PlatformComponent::RewardAdShowSeconds + 0.2);
    Tap(c.Form, c.Button);
    EXPECT_EQ(EventLines("zk_ad_show").size(), 3u);

    GameMain::GameEntry::Platform()->OnRewardAdSuccessCallBack(c.Tag);
    RunSeconds(0.2);
    const std::vector<std::string> reports = EventLines("zk_ad_show");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_THAT(reports[3], testing::HasSubstr("ad_success_new:true")) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LateRewardTest,
    testing::Values(LateRewardCase{"InGameHint", UIFormId::Game, "TipButton", "Tip"},
                    LateRewardCase{"SuccessCoins", UIFormId::Success, "Card/FourClaim/ADBtns/CoinADButton",
                                   "CoinAd"},
                    LateRewardCase{"FailHint", UIFormId::Fail, "Card/Tip/TipButton", "Tip"}),
    [](const testing::TestParamInfo<LateRewardCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ResultsTest
