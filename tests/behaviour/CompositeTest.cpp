/*
 * Pins down how composite and decorator tasks combine the answers of their children. Each row of
 * the table is loaded as a tree of scripted leaves, its root is ticked once for each expected
 * letter, and the reported statuses are compared with the row, as is the leaves' journal where the
 * row gives one. The Wait tests stand apart because they depend on game time: one sets the clock
 * by hand, the other lets whole frames advance it.
 */
#include <gtest/gtest.h>

#include "behaviour/BehaviourRig.h"

namespace BehaviourTest {
namespace {

struct Case {
    const char* Name;
    const char* Root;     // the tree, as written in a scene file
    const char* Ticks;    // what the root reports on each tick, one letter a tick
    const char* Journal;  // what the leaves saw, or "" to skip
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing row is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.Name;
}

// Leaves: {"task": "Script", "m_Name": "a", "m_Script": "RS"} answers Running, then Success from then on.
#define LEAF(name, script) R"({"task": "Script", "m_Name": ")" name R"(", "m_Script": ")" script R"("})"

// A script's position survives restarts, so a retried leaf moves on to its next letter. In
// RepeatReportsTheLastRun the child's first run succeeds and Repeat still reports R, as a second
// run is due; that run fails on the next tick and its F becomes the result. In
// ParallelFailsAtTheFirstFailureAndEndsTheOthers the second tick updates a, then b fails: b ends
// first, then a and c, and c gets no second update.
const Case Cases[] = {
    {"SequenceRunsEveryChildInOneTick",
     R"({"task": "Sequence", "children": [)" LEAF("a", "S") "," LEAF("b", "S") "]}", "S",
     "a+ a:S a- b+ b:S b-"},
    {"SequenceStopsAtTheFirstFailure",
     R"({"task": "Sequence", "children": [)" LEAF("a", "F") "," LEAF("b", "S") "]}", "F", "a+ a:F a-"},
    {"SequenceResumesItsRunningChild",
     R"({"task": "Sequence", "children": [)" LEAF("a", "S") "," LEAF("b", "RRS") "]}", "RRS",
     "a+ a:S a- b+ b:R b:R b:S b-"},
    {"SelectorStopsAtTheFirstSuccess",
     R"({"task": "Selector", "children": [)" LEAF("a", "F") "," LEAF("b", "S") "," LEAF("c", "S") "]}", "S",
     "a+ a:F a- b+ b:S b-"},
    {"SelectorFailsWhenEveryChildFails",
     R"({"task": "Selector", "children": [)" LEAF("a", "F") "," LEAF("b", "F") "]}", "F", ""},
    {"SelectorResumesItsRunningChild",
     R"({"task": "Selector", "children": [)" LEAF("a", "F") "," LEAF("b", "RF") "," LEAF("c", "S") "]}", "RS",
     "a+ a:F a- b+ b:R b:F b- c+ c:S c-"},
    {"ParallelSucceedsWhenAllHaveAndTicksNoFinishedChild",
     R"({"task": "Parallel", "children": [)" LEAF("a", "S") "," LEAF("b", "RS") "]}", "RS",
     "a+ a:S a- b+ b:R b:S b-"},
    {"ParallelFailsAtTheFirstFailureAndEndsTheOthers",
     R"({"task": "Parallel", "children": [)" LEAF("a", "R") "," LEAF("b", "RF") "," LEAF("c", "R") "]}", "RF",
     "a+ a:R b+ b:R c+ c:R a:R b:F b- a- c-"},
    {"InverterTurnsSuccessToFailure", R"({"task": "Inverter", "child": )" LEAF("a", "S") "}", "F", ""},
    {"InverterTurnsFailureToSuccess", R"({"task": "Inverter", "child": )" LEAF("a", "F") "}", "S", ""},
    {"InverterLeavesRunningAlone", R"({"task": "Inverter", "child": )" LEAF("a", "RS") "}", "RF", ""},
    {"RepeatRunsItsChildCountTimesOncePerTick",
     R"({"task": "Repeat", "m_Count": 3, "child": )" LEAF("a", "S") "}", "RRS",
     "a+ a:S a- a+ a:S a- a+ a:S a-"},
    {"RepeatReportsTheLastRun", R"({"task": "Repeat", "m_Count": 2, "child": )" LEAF("a", "SF") "}", "RF",
     ""},
    {"RepeatWaitsForARunningChild", R"({"task": "Repeat", "m_Count": 2, "child": )" LEAF("a", "RSRS") "}",
     "RRRS", "a+ a:R a:S a- a+ a:R a:S a-"},
    {"RepeatWithoutCountRunsForever", R"({"task": "Repeat", "child": )" LEAF("a", "SF") "}", "RRRRR", ""},
    {"UntilSuccessRetriesOnTheNextTick", R"({"task": "UntilSuccess", "child": )" LEAF("a", "FFS") "}", "RRS",
     "a+ a:F a- a+ a:F a- a+ a:S a-"},
    {"UntilSuccessWaitsForARunningChild", R"({"task": "UntilSuccess", "child": )" LEAF("a", "RFS") "}", "RRS",
     ""},
    {"UntilFailureRetriesUntilItFails", R"({"task": "UntilFailure", "child": )" LEAF("a", "SSF") "}", "RRF",
     ""},
    {"CompositesNest",
     R"({"task": "Sequence", "children": [{"task": "Inverter", "child": )" LEAF("a", "F") R"(},
        {"task": "Selector", "children": [)" LEAF("b", "F") "," LEAF("c", "S") "]}]}",
     "S", "a+ a:F a- b+ b:F b- c+ c:S c-"},
};

#undef LEAF

class CompositeTest : public testing::TestWithParam<Case> {};

TEST_P(CompositeTest, ReportsAndRunsItsChildrenTickByTick) {
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(GetParam().Root);
    std::string ticks;
    // Ticks the root directly, without a world frame, so the expected string also sets the number
    // of ticks.
    for (size_t i = 0; GetParam().Ticks[i]; ++i) ticks += Letter(tree.Root()->Tick());
    EXPECT_EQ(ticks, GetParam().Ticks);
    // An empty journal in the table means unchecked, not that the leaves must stay silent.
    if (*GetParam().Journal) {
        EXPECT_EQ(rig.JournalOf(), GetParam().Journal);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CompositeTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // This becomes part of the test's name, so row names must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

// The first wait starts at 10 and ends at 10.5. The tick at 11 starts a new one, which runs until
// 11.5; had the old start been kept, 11 would already succeed.
TEST(WaitTest, RunsForItsSecondsOfGameTimeFromEachStart) {
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(R"({"task": "Wait", "m_Seconds": 0.5})");
    const struct {
        double Time;
        TaskStatus Expected;
    } steps[] = {{10, TaskStatus::Running}, {10.49, TaskStatus::Running}, {10.5, TaskStatus::Success},
                 {11, TaskStatus::Running}, {11.4, TaskStatus::Running},  {11.5, TaskStatus::Success}};
    for (auto& step : steps) {
        rig.world.GetTime().GameTime = step.Time;
        EXPECT_EQ(tree.Root()->Tick(), step.Expected) << "at game time " << step.Time;
    }
}

TEST(WaitTest, AWaitOfWholeFramesEndsOnTime) {
    // 0.02f is a little under 0.02: fifty of them add up to less than a second.
    BehaviourRig rig;
    rig.LoadTree(R"({"task": "Sequence", "children": [{"task": "Wait", "m_Seconds": 1},)"
                 R"({"task": "Script", "m_Name": "a"}]})",
                 true);
    // The first frame only starts the wait, so after fifty frames just 49 steps, about 0.98
    // seconds, have passed since then.
    for (int i = 0; i < 50; ++i) rig.world.Frame(0.02f);
    EXPECT_EQ(rig.JournalOf(), "") << "the wait started on the first frame";
    // Now fifty steps have passed, a hair under one second, and the wait has to accept that. The
    // sequence goes on to the script in the same tick.
    rig.world.Frame(0.02f);
    EXPECT_EQ(rig.JournalOf(), "a+ a:S a-");
}

}  // namespace
}  // namespace BehaviourTest
