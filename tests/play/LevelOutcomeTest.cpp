/*
 * Checks how LevelOutcome turns success and fail moments into a result form, and what happens when
 * that form cannot open or the level is left first. The tests call the moments directly on the
 * running level and let game time pass. They then read the form journal, the player data and the
 * log. FormJournal takes the place of the real forms, so opening, closing and refusing can be
 * steered and observed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/datatables/DRLevel.h"
#include "game/play/LevelOutcome.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/LevelProgress.h"
#include "play/LevelRig.h"

namespace {

using GameMain::GameEntry;
using testing::ElementsAre;
using testing::IsEmpty;

// The constants' UIDelayTime of the shipped table.
constexpr double UIDelayTime = 1.5;

class LevelOutcomeTest : public PlayTest::LevelRig {
protected:
    void SetUp() override { StartLevel(&m_Forms); }

    GameMain::LevelOutcome& Outcome() { return Level().Outcome(); }
};

// Moments at times into the level run, and the result forms that open.
struct OutcomeCase {
    const char* Name;
    // Seconds from the start of the case, in rising order, since time can only be run forward.
    std::vector<std::pair<double, char>> Moments;  // 'S' success, 'F' fail
    std::vector<std::string> Opened;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.Name;
}

class FirstOutcomeTest : public LevelOutcomeTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(FirstOutcomeTest, TheFirstOutcomeWinsUnlessAFailureCatchesAWaitingSuccess) {
    const OutcomeCase& c = GetParam();
    const double start = Now();
    for (auto [at, moment] : c.Moments) {
        // Runs only what is still missing: for {0, 'S'}, {0.5, 'F'} no frame passes before the
        // first moment and about half a second before the second.
        RunSeconds(at - (Now() - start));
        if (moment == 'S')
            Outcome().OnSuccessMoment();
        else
            Outcome().OnFailMoment();
    }
    // Three seconds, twice the delay, so that a form still waiting has opened and an unwanted
    // second one would show as well.
    RunSeconds(2 * UIDelayTime);
    EXPECT_EQ(m_Forms.ResultOpens(), c.Opened);
}

// The delay of 1.5 s divides the mixed cases: a failure at 0.5 s still replaces the waiting
// success, one at 2 s comes after the success form has opened and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Moments, FirstOutcomeTest,
    testing::Values(OutcomeCase{"SuccessAlone", {{0, 'S'}}, {"Success"}},
                    OutcomeCase{"FailAlone", {{0, 'F'}}, {"Fail"}},
                    OutcomeCase{"FailWhileSuccessWaits", {{0, 'S'}, {0.5, 'F'}}, {"Fail"}},
                    OutcomeCase{"SuccessAfterFail", {{0, 'F'}, {0.5, 'S'}}, {"Fail"}},
                    OutcomeCase{"FailAfterTheSuccessFormOpened", {{0, 'S'}, {2, 'F'}}, {"Success"}},
                    OutcomeCase{"TwoSuccesses", {{0, 'S'}, {0.2, 'S'}}, {"Success"}}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.Name; });

TEST_F(LevelOutcomeTest, TheResultFormOpensAfterUIDelayTime) {
    Outcome().OnFailMoment();
    const double start = Now();
    RunUntil([&] { return !m_Forms.ResultOpens().empty(); });
    // Time moves in whole frames, so the form may come slightly late but not early: between 1.5
    // and 1.55 s.
    EXPECT_GE(Now() - start, UIDelayTime);
    EXPECT_LT(Now() - start, UIDelayTime + 0.05);
}

TEST_F(LevelOutcomeTest, NoFormOpensOnceTheLevelIsLeft) {
    Outcome().OnSuccessMoment();
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::Menu));
    RunSeconds(2 * UIDelayTime);
    EXPECT_EQ(Current(), "GameMain::ProcedureMenu");
    EXPECT_THAT(m_Forms.ResultOpens(), IsEmpty());
    EXPECT_FALSE(Outcome().SuccessPending()) << "cleared with the forms";
}

TEST_F(LevelOutcomeTest, LeavingClosesTheOpenResultAndInGameForms) {
    Outcome().OnFailMoment();
    RunSeconds(UIDelayTime + 0.1);
    // Emptied after the fail form has opened, so that only what leaving does is left in the
    // journal.
    m_Forms.Journal.clear();
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::ReStart));
    Frames(2);
    EXPECT_THAT(m_Forms.Journal, testing::IsSupersetOf({"close Fail", "close Game"}));
}

TEST_F(LevelOutcomeTest, AResultFormThatCannotOpenLetsTheLevelGoOn) {
    m_Forms.Refuse = true;
    Outcome().OnSuccessMoment();
    // Waits out both delays in turn, first the one before the form and then StandInDelay, after
    // which the level moves on by itself.
    RunSeconds(UIDelayTime + GameMain::LevelOutcome::StandInDelay + 0.1);
    EXPECT_EQ(Data().CurrentLevel, 2) << "on to the next level";
    EXPECT_NE(m_Log.Text().find("did not open"), std::string::npos);
}

TEST_F(LevelOutcomeTest, AWinWhoseFormIsNeverSeenIsStillRecorded) {
    m_Forms.Refuse = true;
    // Read from the level table, so the test holds whatever the shipped award is.
    const int award = GameMain::LevelProgress::FindLevel(1)->AwardCoin();
    Outcome().OnSuccessMoment();
    RunSeconds(UIDelayTime + GameMain::LevelOutcome::StandInDelay + 0.1);
    EXPECT_EQ(Data().FinishedLevel, 1);
    EXPECT_EQ(Data().Coin, award);
    EXPECT_NE(m_Log.Text().find("EventName:zk_level_end, level_id_new:1, start_type:normal, "
                                "level_result:success, "),
              std::string::npos);
}

// Counterpart of the win: the same refusal and the same wait, but no finished level, no coins and
// no end report.
TEST_F(LevelOutcomeTest, ALossWhoseFormIsNeverSeenRecordsNothing) {
    m_Forms.Refuse = true;
    Outcome().OnFailMoment();
    RunSeconds(UIDelayTime + GameMain::LevelOutcome::StandInDelay + 0.1);
    EXPECT_EQ(Data().FinishedLevel, 0);
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_EQ(m_Log.Text().find("zk_level_end"), std::string::npos);
}

}  // namespace
