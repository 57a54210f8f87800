/*
 * Checks how a running level answers a published stage request: which procedure follows, which
 * level is then current, what start report reaches the log and which flags stay behind in the data
 * nodes. The tests boot into level 1, publish GameStageEventArgs, run frames and read the state
 * back. One parameterized test takes a stage per table row; the others cover two requests in one
 * frame, what a new entry resets and keeps, the first level's hint, and a sequence cut short by
 * leaving.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/Sequence.h"
#include "framework/datanode/DataNode.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/hints/TipController.h"
#include "game/shell/GameStageEventArgs.h"
#include "shell/ShellRig.h"

namespace {

using GameMain::GameEntry;
using GameMain::GameStage;
using GameMain::GameStageEventArgs;
using ShellTest::Count;

struct StageCase {
    const char* Name;
    GameStage Stage;
    int FinishedLevel;     // with level 1 being played
    const char* Next;      // the procedure the stage leads to
    int CurrentLevel;      // after the stage
    const char* Reported;  // the "start_type" of the "zk_level_start" sent, or none
    bool NeedTip;
    bool IsRestart;
};

// GoogleTest finds this by argument lookup and prints a failing row by its name instead of dumping
// its bytes.
void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameStageTest : public ShellTest::ShellRig, public testing::WithParamInterface<StageCase> {};

TEST_P(GameStageTest, LeavesTheLevelAsTheStageSays) {
    const StageCase& c = GetParam();
    Boot(1);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    Data().FinishedLevel = c.FinishedLevel;
    // The whole expected report, so that level and start type are checked together: for
    // RestartNewest it is "EventName:zk_level_start, level_id_new:1, start_type:restart, ".
    const std::string reported = std::string("EventName:zk_level_start, level_id_new:") +
                                 std::to_string(c.CurrentLevel) +
                                 ", start_type:" + (c.Reported ? c.Reported : "") + ", ";
    // Counted before publishing, because only the difference matters: reports already logged on
    // the way into the level must not count.
    const int reportsBefore = Count(m_Log.Text(), "zk_level_start");
    const int sameBefore = Count(m_Log.Text(), reported);
    Publish(GameStageEventArgs::Create(c.Stage));
    RunFrames(2);  // delivered in one frame, acted on in the next
    EXPECT_EQ(Current(), std::string("GameMain::") + c.Next);
    EXPECT_EQ(Data().CurrentLevel, c.CurrentLevel);
    const std::string log = m_Log.Text();
    // The first count catches a report of any kind, the second only the exact one. A report with
    // the wrong level or type therefore passes here and fails on the next line.
    EXPECT_EQ(Count(log, "zk_level_start") - reportsBefore, c.Reported ? 1 : 0);
    EXPECT_EQ(Count(log, reported) - sameBefore, c.Reported ? 1 : 0);
    // The fallback is true, so a row that expects false passes only if the flag was really
    // written.
    EXPECT_EQ(GameEntry::DataNode()->Get("Game.CurrentLevelNeedTip", true), c.NeedTip);
    EXPECT_EQ(GameEntry::DataNode()->Get("Game.CurrentLevelIsRestart", true), c.IsRestart);
}

// FinishedLevel decides most reports: restarting level 1 is reported with 0 finished but not with
// 3, and moving on to level 2 is reported with 1 finished but not with 5. AssignLevel is the
// exception and reports even with 3 finished.
INSTANTIATE_TEST_SUITE_P(
    Stages, GameStageTest,
    testing::Values(
        StageCase{"RestartNewest", GameStage::ReStart, 0, "ProcedureChangeScene", 1, "restart", false, true},
        StageCase{"RestartOld", GameStage::ReStart, 3, "ProcedureChangeScene", 1, nullptr, false, true},
        StageCase{"AssignLevelAlwaysReports", GameStage::AssignLevel, 3, "ProcedureChangeScene", 1, "normal",
                  false, false},
        StageCase{"NextLevelAfterTheWin", GameStage::NextLevel, 1, "ProcedureChangeScene", 2, "normal", false,
                  false},
        StageCase{"NextLevelOld", GameStage::NextLevel, 5, "ProcedureChangeScene", 2, nullptr, false, false},
        StageCase{"TipNewest", GameStage::Tip, 0, "ProcedureChangeScene", 1, "tip", true, false},
        StageCase{"TipOld", GameStage::Tip, 3, "ProcedureChangeScene", 1, nullptr, true, false},
        StageCase{"Menu", GameStage::Menu, 0, "ProcedureMenu", 1, nullptr, false, false}),
    [](const testing::TestParamInfo<StageCase>& info) { return info.param.Name; });

class LevelRunTest : public ShellTest::ShellRig {
protected:
    void SetUp() override {
        Boot(1);
        ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    }
};

// Menu alone would lead to ProcedureMenu, so ending in the scene change with the restart flag set
// shows that the second request replaced the first.
TEST_F(LevelRunTest, TheLaterOfTwoStagesInOneFrameWins) {
    Publish(GameStageEventArgs::Create(GameStage::Menu));
    Publish(GameStageEventArgs::Create(GameStage::ReStart));
    RunFrames(2);
    EXPECT_EQ(Current(), "GameMain::ProcedureChangeScene");
    EXPECT_TRUE(GameEntry::DataNode()->Get("Game.CurrentLevelIsRestart", false));
}

TEST_F(LevelRunTest, EntryResetsTheCoinCountsAndTheFlagsWaitForTheNextStage) {
    // A count other than 0 beforehand, so that the 0 read later proves a reset; the fallback of -1
    // tells a missing node from a zero one.
    GameEntry::DataNode()->Set("Game.CoinRoleInteractiveCount", 3);
    Publish(GameStageEventArgs::Create(GameStage::Tip));
    // The scene change is awaited first because the level is still running here, and waiting for
    // ProcedureGame alone would be met by the old run.
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    // The next level run sees the hint wanted until a stage is acted on again.
    EXPECT_TRUE(GameEntry::DataNode()->Get("Game.CurrentLevelNeedTip", false));
    EXPECT_EQ(GameEntry::DataNode()->Get("Game.CoinRoleInteractiveCount", -1), 0);
    EXPECT_EQ(GameEntry::DataNode()->Get("Game.CoinMagmaInteractiveCount", -1), 0);
}

TEST_F(LevelRunTest, TheFirstLevelStartsItsHintOnEveryEntry) {
    Publish(GameStageEventArgs::Create(GameStage::ReStart));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    EXPECT_FALSE(GameEntry::DataNode()->Get("Game.CurrentLevelNeedTip", true)) << "not asked for";
    const GameMain::TipController* tip = GameMain::TipController::Instance();
    ASSERT_NE(tip, nullptr) << "the level's own hint player";
    EXPECT_EQ(tip->CurrentIndex(), 0) << "started anyway";
}

// The flag is held by reference across the wait, so the caller's variable has to live as long as
// the sequence can still resume.
Engine::Sequence WaitLong(bool& finished) {
    co_await Engine::Seconds(5);
    finished = true;
}

TEST_F(LevelRunTest, LeavingTheLevelStopsItsSequences) {
    bool finished = false;
    const Engine::SequenceHandle pending = GameEntry::Procedure()->StartSequence(WaitLong(finished));
    Publish(GameStageEventArgs::Create(GameStage::Menu));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_FALSE(m_Game->World().GetScheduler().IsRunning(pending));
    // Frames go on after the stop to see that the code behind the wait is not reached later
    // either.
    RunFrames(400);
    EXPECT_FALSE(finished);
}

}  // namespace
