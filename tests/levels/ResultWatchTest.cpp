// The result --until-result stops at: the result form seen open, the outcome whose form could not open
// once the level went on without it, or the time limit.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/ResultWatch.h"
#include "game/play/LevelOutcome.h"
#include "play/LevelRig.h"

namespace {

using Result = App::ResultWatch::Result;

// The constants' UIDelayTime of the shipped table.
constexpr double UIDelayTime = 1.5;
constexpr double Limit = 10;

struct WatchCase {
    const char* Name;
    bool FormsOpen;  // false: every form is refused, as with a missing asset
    bool Success;    // a success moment at the start
    bool Fail;       // a fail moment just after it
    Result Seen;
    bool StoodIn;
    bool TimedOut;
};

void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.Name;
}

class ResultWatchTest : public PlayTest::LevelRig, public testing::WithParamInterface<WatchCase> {};

TEST_P(ResultWatchTest, StopsAtTheFirstResult) {
    const WatchCase& c = GetParam();
    m_Forms.Refuse = !c.FormsOpen;
    StartLevel(&m_Forms);
    int stops = 0;
    std::optional<App::ResultWatch> watch(std::in_place, World(), Limit, [&] { ++stops; });
    if (c.Success) Level().Outcome().OnSuccessMoment();
    Frames(1);
    if (c.Fail) Level().Outcome().OnFailMoment();
    RunSeconds(c.Success || c.Fail ? UIDelayTime + GameMain::LevelOutcome::StandInDelay + 0.2 : Limit + 0.1);
    EXPECT_EQ(watch->Seen(), c.Seen);
    EXPECT_EQ(watch->StoodIn(), c.StoodIn);
    EXPECT_EQ(watch->TimedOut(), c.TimedOut);
    EXPECT_EQ(stops, 1) << "one stop, at the first result";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ResultWatchTest,
    testing::Values(WatchCase{"SuccessForm", true, true, false, Result::Success, false, false},
                    WatchCase{"FailForm", true, false, true, Result::Fail, false, false},
                    WatchCase{"FailCatchesAWaitingSuccess", true, true, true, Result::Fail, false, false},
                    WatchCase{"SuccessWithoutItsForm", false, true, false, Result::Success, true, false},
                    WatchCase{"FailWithoutItsForm", false, false, true, Result::Fail, true, false},
                    WatchCase{"NoOutcome", true, false, false, Result::None, false, true}),
    [](const testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.Name); });

}  // namespace
