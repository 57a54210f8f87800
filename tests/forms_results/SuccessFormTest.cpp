// The success form in the running game: the win is recorded at the three-second step (and never by a form
// closed before it), the skin gauge and the unlock at 100, the two video rewards, the coins flying into the
// purse, the new skin revealed, and Next.
#include <gmock/gmock.h>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "forms_results/ResultRig.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRSkin.h"
#include "game/ui/forms/CoinView.h"
#include "game/ui/results/CoinFlight.h"
#include "game/ui/results/SkinReveal.h"
#include "game/ui/results/SuccessForm.h"

namespace ResultsTest {
namespace {

using GameMain::SuccessForm;
using GameMain::UIFormId;
using testing::ElementsAre;
using testing::IsEmpty;

// Both video buttons sit under ADBtns, so the tests that check that parent check the two of them
// together.
constexpr std::string_view CoinButton = "Card/FourClaim/ADBtns/CoinADButton";
constexpr std::string_view SkinButton = "Card/FourClaim/ADBtns/SkinADButton";
constexpr std::string_view NextButton = "Next/NextButton";

// Start runs before each test body, so a body begins with the game up and no success form opened
// by the fixture. The tests fill Data() first and call OpenSuccess afterwards, because the form
// picks its buttons and its first gauge value from that data as it opens.
class SuccessFormTest : public ResultRig {
protected:
    void SetUp() override { Start(); }

    // The cast to a reference throws when the form opened is of another class, so the test fails
    // there instead of going on with a wrong object.
    SuccessForm& OpenSuccess() { return dynamic_cast<SuccessForm&>(Open(UIFormId::Success)); }
    float Gauge() const {
        return Part(UIFormId::Success, "Card/Gauge/Fill").GetComponent<Engine::UIImage>()->FillAmount();
    }
    bool Shown(std::string_view path) const { return Part(UIFormId::Success, path).ActiveInHierarchy(); }
    // Only x is read; it stands for the whole scale as long as a part grows evenly along its axes.
    float Scale(std::string_view path) const {
        return Part(UIFormId::Success, path).GetTransform().LocalScale().x;
    }
};

// The runs close in on the step from both sides: 2.9 s stops short of it and 2.9 + 0.2 = 3.1 s is
// past it. Coins, finished level, skin progress and the report must all be untouched at the first
// stop and all changed at the second.
TEST_F(SuccessFormTest, TheNewestLevelsWinIsRecordedAtTheThreeSecondStepAndReportedJustBefore) {
    Data().CurrentLevel = 1;  // newest: nothing finished yet; level 1 awards 10 coins and 25 % of a skin
    SuccessForm& form = OpenSuccess();
    EXPECT_EQ(form.PlayLevel(), 1);
    RunSeconds(2.9);
    EXPECT_FALSE(form.WinRecorded());
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_EQ(Data().FinishedLevel, 0);
    EXPECT_EQ(Data().SkinProcess, 0);
    EXPECT_THAT(EventLines("zk_level_end"), IsEmpty());
    EXPECT_EQ(Scale("Next"), 0) << "Next is out of reach until then";

    RunSeconds(0.2);
    EXPECT_TRUE(form.WinRecorded());
    EXPECT_EQ(Data().Coin, 10);
    EXPECT_EQ(Data().FinishedLevel, 1);
    EXPECT_EQ(Data().SkinProcess, 25);
    // ElementsAre takes exactly one line, so this also fails if the level end were reported twice.
    EXPECT_THAT(
        EventLines("zk_level_end"),
        ElementsAre("EventName:zk_level_end, level_id_new:1, start_type:normal, level_result:success, "));
    // This brings the form to 4.2 s, time for Next to reach full size and for a repeated payment
    // to show up in the coins.
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(Scale("Next"), 1) << "Next has grown in";
    EXPECT_EQ(Data().Coin, 10) << "recorded once";
}

// The form closes at 2 s and the game runs on to 5 s, well past the step, so a timer that outlived
// the close would have fired by then. The form object is still read after closing, so the test
// relies on it staying alive.
TEST_F(SuccessFormTest, AFormClosedBeforeTheStepRecordsNothing) {
    Data().CurrentLevel = 1;
    SuccessForm& form = OpenSuccess();
    RunSeconds(2);
    form.Close(true);
    RunSeconds(3);
    EXPECT_FALSE(form.WinRecorded());
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_EQ(Data().FinishedLevel, 0);
    EXPECT_EQ(Data().SkinProcess, 0);
    EXPECT_THAT(EventLines("zk_level_end"), IsEmpty());
}

// Level 2 is below the finished level 3, so this is no first win. Progress starts at 90, where an
// award of 10 or more would fill the gauge; the unchanged 90, the missing skin button and the
// absent report show that only the coins were paid.
TEST_F(SuccessFormTest, ReplayingAFinishedLevelPaysItsCoinsOnly) {
    Data().FinishedLevel = 3;
    Data().CurrentLevel = 2;
    Data().SkinProcess = 90;
    OpenSuccess();
    EXPECT_TRUE(Shown(CoinButton));
    EXPECT_FALSE(Shown(SkinButton)) << "a replay unlocks nothing";
    EXPECT_FLOAT_EQ(Gauge(), 0.9f);
    RunSeconds(3.5);
    EXPECT_FLOAT_EQ(Gauge(), 0.9f) << "the gauge does not rise";
    EXPECT_EQ(Data().Coin, 10);
    EXPECT_EQ(Data().FinishedLevel, 3);
    EXPECT_EQ(Data().SkinProcess, 90);
    EXPECT_THAT(EventLines("zk_level_end"), IsEmpty());
}

// The skin progress of a first win, with level 1 awarding `Award` percent.
struct GaugeCase {
    const char* Name;
    int Progress;
    int Award;
    // The skins unlocked before the win, in the order the saved list holds them.
    std::vector<int> Unlocked;
    // True puts the skin button on offer in place of the coin button; the test expects exactly one
    // of the two.
    bool OffersSkin;
    float GaugeAfter;  // the gauge once it has risen
    // The saved progress after the win. It drops by 100 when a skin is unlocked and may pass 100
    // when no skin is left to unlock.
    int ProgressAfter;
    int SkinId;  // unlocked by the win, 0 for none
};

class SkinGaugeTest : public SuccessFormTest, public testing::WithParamInterface<GaugeCase> {};

// Each case is looked at three times: on opening, after the gauge has risen, and after the step at
// which the data changes. The gauge therefore runs ahead of the saved progress, which must not be
// expected to have moved before the third look.
TEST_P(SkinGaugeTest, TheGaugeRisesByTheAwardAndAFullOneUnlocksTheNextSkin) {
    const GaugeCase& c = GetParam();
    // The level rows must be replaced before the form opens, so that it works with this case's
    // award. Level 2 stays in the table as the level that follows.
    ReplaceRows<GameMain::DRLevel>("\t1\tTest\tLevel1\t" + std::to_string(c.Award) +
                                   "\t10\n\t2\tTest\tLevel2\t25\t10\n");
    Data().CurrentLevel = 1;
    Data().SkinProcess = c.Progress;
    Data().UnlockSkins = c.Unlocked;
    SuccessForm& form = OpenSuccess();
    // The tolerance leaves room for a rise that has already begun by the time the form is open.
    EXPECT_NEAR(Gauge(), std::min(c.Progress / 100.0f, 1.0f), 0.02f)
        << "the gauge starts at the progress so far";
    EXPECT_EQ(Shown(SkinButton), c.OffersSkin);
    EXPECT_EQ(Shown(CoinButton), !c.OffersSkin);
    // At 1.1 s the gauge has finished rising; the 2 s that follow bring the form to 3.1 s, just
    // past the step.
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(Gauge(), c.GaugeAfter);
    RunSeconds(2);
    EXPECT_EQ(Data().SkinProcess, c.ProgressAfter);
    EXPECT_EQ(form.SkinId(), c.SkinId);
    // The expected list is the old one with the new skin appended, so the order is checked too:
    // {1, 2} with skin 3 must become {1, 2, 3}.
    std::vector<int> unlocked = c.Unlocked;
    if (c.SkinId) unlocked.push_back(c.SkinId);
    EXPECT_EQ(Data().UnlockSkins, unlocked);
    EXPECT_EQ(Data().OwnSkins, std::vector<int>{1}) << "unlocked, not owned";
}

// Progress and award are added and compared with 100. 75 + 25 = 100 unlocks skin 3, the first id
// missing from {1, 2}, and leaves 0. 80 + 30 = 110 unlocks skin 2 and leaves 10. With all seven
// unlocked, 90 + 25 = 115 is kept as it is while the gauge stops at 1.
INSTANTIATE_TEST_SUITE_P(
    Progress, SkinGaugeTest,
    testing::Values(GaugeCase{"AQuarter", 0, 25, {1}, false, 0.25f, 25, 0},
                    GaugeCase{"NotYetFull", 50, 25, {1, 2, 3}, false, 0.75f, 75, 0},
                    GaugeCase{"ExactlyFull", 75, 25, {1, 2}, true, 1, 0, 3},
                    GaugeCase{"OverFullTheRestCarriesOn", 80, 30, {1}, true, 1, 10, 2},
                    // No video for a skin that cannot be had; the progress keeps growing.
                    GaugeCase{"EverySkinUnlocked", 90, 25, {1, 2, 3, 4, 5, 6, 7}, false, 1, 115, 0}),
    [](const testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.Name); });

// The award is 10 coins. The video pays 3 x 10 = 30 at the tap, long before the step, and the win
// adds its own 10 at 3 s, which makes 40. The two payments must stay independent of each other.
TEST_F(SuccessFormTest, TheCoinVideoPaysThreeTimesTheCoinsOnceAndHidesBothButtons) {
    Data().CurrentLevel = 1;
    OpenSuccess();
    RunSeconds(1.2);  // grown in
    Tap(UIFormId::Success, CoinButton);
    EXPECT_EQ(Data().Coin, 30) << "the desktop pays the video at once";
    EXPECT_FALSE(Shown("Card/FourClaim/ADBtns"));
    // The reward is called directly because the button is hidden by now and a second tap could not
    // reach it.
    dynamic_cast<SuccessForm&>(*Form<SuccessForm>(UIFormId::Success)).OnCoinAdReward();
    EXPECT_EQ(Data().Coin, 30) << "a second reward in the same opening pays nothing";
    RunSeconds(2);
    EXPECT_EQ(Data().Coin, 40) << "with the win's own coins, four times the award";
    // One video gives two lines, first with false and then with true. The extra reward call above
    // must add no third.
    EXPECT_THAT(
        EventLines("zk_ad_show"),
        ElementsAre(
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:coin, ad_success_new:false, ",
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:coin, ad_success_new:true, "));
}

// Here the unlock comes first: 75 + 25 = 100 unlocks skin 2 at the step, and the video tapped
// afterwards makes it owned straight away. The next test takes the opposite order and must end
// with the same skins and the same single report.
TEST_F(SuccessFormTest, ASkinVideoAfterTheStepMakesTheUnlockedSkinOwned) {
    Data().CurrentLevel = 1;
    Data().SkinProcess = 75;
    OpenSuccess();
    RunSeconds(3.1);
    // Stops the test here if nothing was unlocked, as the video would then have no skin to give.
    ASSERT_EQ(Data().UnlockSkins, (std::vector<int>{1, 2}));
    Tap(UIFormId::Success, SkinButton);
    EXPECT_EQ(Data().OwnSkins, (std::vector<int>{1, 2}));
    EXPECT_EQ(Data().CurrentSkin, 1) << "owned, not worn";
    EXPECT_FALSE(Shown("Card/FourClaim/ADBtns"));
    EXPECT_THAT(EventLines("zk_skin"),
                ElementsAre("EventName:zk_skin, skin_id_new:2, get_way:ad, skin_num_new:2, "));
    EXPECT_THAT(
        EventLines("zk_ad_show"),
        ElementsAre(
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:skin, ad_success_new:false, ",
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:skin, ad_success_new:true, "));
}

// The tap comes at 1.2 s, when there is no skin to hand over yet. The form has to remember the
// watched video until the step, reached at 1.2 + 2 = 3.2 s, and only then give the skin and report
// it.
TEST_F(SuccessFormTest, ASkinVideoWatchedBeforeTheStepGivesTheSkinOnceItIsUnlocked) {
    Data().CurrentLevel = 1;
    Data().SkinProcess = 75;
    OpenSuccess();
    RunSeconds(1.2);
    Tap(UIFormId::Success, SkinButton);
    EXPECT_EQ(Data().OwnSkins, std::vector<int>{1}) << "nothing is unlocked yet";
    EXPECT_THAT(EventLines("zk_skin"), IsEmpty());
    RunSeconds(2);
    EXPECT_EQ(Data().OwnSkins, (std::vector<int>{1, 2}));
    EXPECT_THAT(EventLines("zk_skin"),
                ElementsAre("EventName:zk_skin, skin_id_new:2, get_way:ad, skin_num_new:2, "));
}

// The looks are at 2.3 s (no coin has left), 2.65 s (the first is in the air), 3.05 s (win
// recorded, purse rolling) and 4.25 s (all landed). The purse goes from 5 to 5 + 10 = 15, and its
// shown number lags behind the saved coins on the way.
TEST_F(SuccessFormTest, TheCoinsWonFlyIntoThePurseAsTheWinIsRecordedAndItRollsUp) {
    Data().CurrentLevel = 1;
    Data().Coin = 5;
    SuccessForm& form = OpenSuccess();
    auto flight = [&] { return Part(UIFormId::Success, "FlyingCoins").GetComponent<GameMain::CoinFlight>(); };
    auto purse = [&] {
        return Part(UIFormId::Success, "Purse").GetComponent<GameMain::CoinView>()->ShowCoin();
    };
    RunSeconds(2.3);
    EXPECT_FALSE(Shown("FlyingCoins/Coin1")) << "waiting to leave";
    EXPECT_EQ(purse(), 5);
    RunSeconds(0.35);
    ASSERT_TRUE(Shown("FlyingCoins/Coin1")) << "on its way";
    RunSeconds(0.4);  // the first coin has landed and the win is recorded
    EXPECT_TRUE(form.WinRecorded());
    EXPECT_GT(flight()->Flying(), 0) << "the rest still on their way";
    // A number strictly between 5 and 15 can only be seen while the purse rolls; a jump to the new
    // total would fail the second check.
    EXPECT_GT(purse(), 5);
    EXPECT_LT(purse(), 15) << "rolling";
    RunSeconds(1.2);
    EXPECT_EQ(flight()->Flying(), 0);
    EXPECT_FALSE(Shown("FlyingCoins/Coin6"));
    EXPECT_EQ(purse(), 15);

    // The coin video's coins fly too, at once; a form closed meanwhile leaves no coin behind.
    Tap(UIFormId::Success, CoinButton);
    RunSeconds(0.1);
    EXPECT_TRUE(Shown("FlyingCoins/Coin1"));
    // Both references are taken before the close, so the checks after it need no lookup inside a
    // closed form.
    GameMain::CoinFlight& coins = *flight();
    Engine::SceneObject& first = Part(UIFormId::Success, "FlyingCoins/Coin1");
    form.Close(true);
    EXPECT_EQ(coins.Flying(), 0);
    // The coin's own flag is asked for, since activity in the hierarchy could be false merely
    // because a parent is hidden.
    EXPECT_FALSE(first.ActiveSelf());
}

// Progress 75 plus the award of 25 unlocks skin 2 at the step. The reveal is looked at before it
// (2.9 s) and after it (3.7 s, with time for the pop), then after the video and once more in a
// fresh opening.
TEST_F(SuccessFormTest, ASkinTheWinUnlocksIsRevealedInPlaceOfTheGaugeAndShownOwnedAfterTheVideo) {
    Data().CurrentLevel = 1;
    Data().SkinProcess = 75;
    SuccessForm& form = OpenSuccess();
    auto reveal = [&] {
        return Part(UIFormId::Success, "Card/NewSkin").GetComponent<GameMain::SkinReveal>();
    };
    auto name = [&] {
        return Part(UIFormId::Success, "Card/NewSkin/Name").GetComponent<Engine::Text>()->GetText();
    };
    RunSeconds(2.9);
    EXPECT_FALSE(Shown("Card/NewSkin"));
    EXPECT_TRUE(Shown("Card/Gauge"));
    RunSeconds(0.8);
    ASSERT_EQ(form.SkinId(), 2);
    EXPECT_TRUE(Shown("Card/NewSkin"));
    EXPECT_FALSE(Shown("Card/Gauge"));
    EXPECT_FALSE(Shown("Card/GaugeLabel"));
    EXPECT_EQ(reveal()->ShownSkin(), 2);
    EXPECT_EQ(Part(UIFormId::Success, "Card/NewSkin/Picture").GetComponent<Engine::UIImage>()->SpriteName(),
              "Assets/GameMain/UI/UISprites/Role/Skin2.png");
    // The label holds the word for "unlocked" and the skin's name, "knight"; after the video the
    // word turns into the one for "obtained".
    EXPECT_THAT(name(), testing::HasSubstr("解锁"));
    EXPECT_THAT(name(), testing::HasSubstr("骑士"));
    EXPECT_NEAR(Scale("Card/NewSkin"), 1, 0.02f) << "popped in";

    Tap(UIFormId::Success, SkinButton);
    EXPECT_THAT(name(), testing::HasSubstr("获得"));

    // The next opening shows the gauge again.
    form.Close(true);
    // Level 1 is finished by now, so level 2 is opened as the newest one. Its opening must undo
    // the swap of gauge and reveal made by the one before.
    Data().CurrentLevel = 2;
    OpenSuccess();
    EXPECT_FALSE(Shown("Card/NewSkin"));
    EXPECT_TRUE(Shown("Card/Gauge"));
}

// The first tap, at 1.5 s, must do nothing. The second comes at 1.5 + 3 = 4.5 s, when the win is
// recorded and Next has grown in, and the form must be gone without another frame being run by the
// test.
TEST_F(SuccessFormTest, NextBeforeTheLastLevelClosesAtOnceAndSendsTheNextLevel) {
    Data().CurrentLevel = 1;
    OpenSuccess();
    RunSeconds(1.5);
    Tap(UIFormId::Success, NextButton);
    EXPECT_TRUE(Has(UIFormId::Success)) << "Next cannot be reached before the win is recorded";
    RunSeconds(3);
    Tap(UIFormId::Success, NextButton);
    EXPECT_FALSE(Has(UIFormId::Success)) << "closed without a fade";
    // The scene change takes some frames to come, so the game runs until that procedure is
    // current, with a limit of 5 that turns a missing change into a failure.
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureChangeScene"; }, 5));
    EXPECT_EQ(Data().CurrentLevel, 2);
}

}  // namespace
}  // namespace ResultsTest
