// The fail form in the running game: the countdown restarts the level after ten seconds, refusing is
// possible from three seconds on, a hint video plays the level again with its hint, and opening it
// reports the end of the newest level.
#include <gmock/gmock.h>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "forms_results/ResultRig.h"
#include "framework/datanode/DataNode.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/ui/results/FailForm.h"

namespace ResultsTest {
namespace {

using GameMain::UIFormId;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view RefuseButton = "Refuse/RefuseButton";
constexpr std::string_view TipButton = "Card/Tip/TipButton";

// The level is already running when a test body starts, and the countdown begins with OpenFail.
// Seconds and Ring read the open form through Part, which throws once the form has gone.
class FailFormTest : public ResultRig {
protected:
    void SetUp() override { Start(); }

    void OpenFail() { Open(UIFormId::Fail); }
    std::string Seconds() const {
        return Part(UIFormId::Fail, "Card/Countdown/Seconds").GetComponent<Engine::Text>()->GetText();
    }
    float Ring() const {
        return Part(UIFormId::Fail, "Card/Countdown/Ring").GetComponent<Engine::UIImage>()->FillAmount();
    }
    // Runs until the level has been left and entered again; whether it was.
    bool LevelRunsAgain() {
        // The game procedure is already current while the fail form is open, so waiting for it
        // alone would succeed at once. The change of scene has to be seen first; if it is already
        // under way, that first wait passes without running a frame.
        return RunUntil([&] { return Current() == "GameMain::ProcedureChangeScene"; }, 30) &&
               RunUntil([&] { return Current() == "GameMain::ProcedureGame"; });
    }
    bool NodeFlag(std::string_view key) const { return GameMain::GameEntry::DataNode()->Get(key, false); }
};

TEST_F(FailFormTest, TheCountdownRunsOutAndRestartsTheLevelAfterTenSeconds) {
    OpenFail();
    const double opened = Now();
    RunSeconds(5.5);
    // 4.5 s are left after 5.5 s, and the text drops the fraction: it shows 4, and later 0 with
    // 0.2 s still to go. The ring keeps the fraction, 4.5 / 10 = 0.45.
    EXPECT_EQ(Seconds(), "4");
    EXPECT_NEAR(Ring(), 0.45f, 0.02f) << "the ring empties evenly";
    RunSeconds(4.3);
    EXPECT_TRUE(Has(UIFormId::Fail)) << "still counting at 9.8 s";
    EXPECT_GT(Ring(), 0);
    EXPECT_EQ(Current(), "GameMain::ProcedureGame");
    EXPECT_EQ(Seconds(), "0");
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureChangeScene"; }, 30));
    EXPECT_NEAR(Now() - opened, 10, 0.1) << "restarted as the ring ran out";
    ASSERT_TRUE(LevelRunsAgain());
    EXPECT_FALSE(Has(UIFormId::Fail));
    EXPECT_TRUE(NodeFlag(GameMain::Constant::Game::CurrentLevelIsRestart));
}

TEST_F(FailFormTest, RefusingIsOnlyPossibleFromThreeSeconds) {
    OpenFail();
    const double opened = Now();
    for (double at : {0.5, 2.8}) {
        // Waits to a moment counted from the opening, so the short run after the first tap does
        // not add up: the second wait is about 2.2 s, not 2.8 s.
        RunSeconds(opened + at - Now());
        Tap(UIFormId::Fail, RefuseButton);
        RunSeconds(0.1);
        EXPECT_TRUE(Has(UIFormId::Fail)) << "the refuse button has not grown in at " << at << " s";
    }
    EXPECT_EQ(Current(), "GameMain::ProcedureGame");
    // Late enough for the button to have grown in, and far enough from ten seconds that the
    // restart must come from the tap and not from the countdown.
    RunSeconds(opened + 4.1 - Now());
    Tap(UIFormId::Fail, RefuseButton);
    ASSERT_TRUE(LevelRunsAgain());
    EXPECT_TRUE(NodeFlag(GameMain::Constant::Game::CurrentLevelIsRestart));
    EXPECT_FALSE(NodeFlag(GameMain::Constant::Game::CurrentLevelNeedTip));
}

TEST_F(FailFormTest, AHintVideoPlaysTheLevelAgainWithItsHint) {
    Data().CurrentLevel = 1;
    OpenFail();
    RunSeconds(1.2);
    // Rewards are not held back in this fixture, so the video pays at once and the level restarts
    // without a further step.
    Tap(UIFormId::Fail, TipButton);
    ASSERT_TRUE(LevelRunsAgain());
    EXPECT_TRUE(NodeFlag(GameMain::Constant::Game::CurrentLevelNeedTip)) << "the next run starts its hint";
    EXPECT_FALSE(NodeFlag(GameMain::Constant::Game::CurrentLevelIsRestart));
    // Asking for the video logs a line with false and its payment one with true. ElementsAre also
    // rules out a third line, and the trailing comma and space belong to the logged text.
    EXPECT_THAT(
        EventLines("zk_ad_show"),
        ElementsAre(
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:tip, ad_success_new:false, ",
            "EventName:zk_ad_show, level_id_new:1, ad_type:rewarded, ad_pos:tip, ad_success_new:true, "));
    // The log reaches back to the boot, which may have reported a start of its own, so the hint's
    // start only has to be among the lines.
    EXPECT_THAT(EventLines("zk_level_start"),
                testing::Contains("EventName:zk_level_start, level_id_new:1, start_type:tip, "));
}

TEST_F(FailFormTest, AFormClosedEarlyRestartsNothing) {
    OpenFail();
    RunSeconds(5);
    Form<GameMain::FailForm>(UIFormId::Fail)->Close(true);
    // 5 s and 6 s make 11 s, past the moment when a countdown still running would have restarted
    // the level.
    RunSeconds(6);
    EXPECT_EQ(Current(), "GameMain::ProcedureGame") << "the countdown ended with the form";
}

// What opening the fail form reports, for a record and the flags of the level run.
struct EndCase {
    const char* Name;
    // With 0 finished, level 1 is the newest and its end is reported. With 3 finished, level 1 is
    // an old one and nothing is.
    int Finished;
    bool NeedTip;
    bool IsRestart;
    // The exact lines expected, in order; an empty list means that no end may be reported.
    std::vector<std::string> Lines;
};

class FailReportTest : public FailFormTest, public testing::WithParamInterface<EndCase> {};

TEST_P(FailReportTest, OpeningReportsTheEndOfTheNewestLevelOnly) {
    const EndCase& c = GetParam();
    Data().FinishedLevel = c.Finished;
    Data().CurrentLevel = 1;
    // Record and flags must be in place before the form opens, because the report is made during
    // the opening and takes its start_type from them.
    GameMain::GameEntry::DataNode()->Set(GameMain::Constant::Game::CurrentLevelNeedTip, c.NeedTip);
    GameMain::GameEntry::DataNode()->Set(GameMain::Constant::Game::CurrentLevelIsRestart, c.IsRestart);
    OpenFail();
    EXPECT_EQ(EventLines("zk_level_end"), c.Lines);
}

// With both flags set the start counts as a tip. Each Name becomes part of a test's name, so it
// has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, FailReportTest,
    testing::Values(
        EndCase{"Normal",
                0,
                false,
                false,
                {"EventName:zk_level_end, level_id_new:1, start_type:normal, level_result:fail, "}},
        EndCase{"Restarted",
                0,
                false,
                true,
                {"EventName:zk_level_end, level_id_new:1, start_type:restart, level_result:fail, "}},
        EndCase{"HintBeatsRestart",
                0,
                true,
                true,
                {"EventName:zk_level_end, level_id_new:1, start_type:tip, level_result:fail, "}},
        EndCase{"AnOldLevel", 3, false, false, {}}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ResultsTest
