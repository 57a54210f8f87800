/*
 * Covers the life of a whole tree: when its root restarts, what a reset does as against a restart,
 * and how trees are stopped from outside and from within a tick. Most checks read the journal,
 * where + is a start, a letter after a colon an update, - an end and ~ a reset, so the order of
 * the hooks is tested along with their number. Tests that need exact times set the game clock and
 * tick the root themselves; the others run world frames.
 */
#include <gtest/gtest.h>

#include "behaviour/BehaviourRig.h"

namespace BehaviourTest {
namespace {

// Three frames of "RS" give R, then S and an end; the third frame starts the task again, and its
// script stays on the last letter, S. Run once, "RF" ends on the second frame and the third adds
// nothing.
TEST(TreeTest, ARootThatCompletesStartsAgainOnTheNextTickUnlessTheTreeRunsOnce) {
    const struct {
        const char* Script;
        bool RunOnce;
        const char* Journal;
    } cases[] = {
        {"S", false, "a+ a:S a- a+ a:S a- a+ a:S a-"},
        {"S", true, "a+ a:S a-"},
        {"RS", false, "a+ a:R a:S a- a+ a:S a-"},
        {"RF", true, "a+ a:R a:F a-"},
    };
    for (auto& c : cases) {
        BehaviourRig rig;
        BehaviourTree& tree = rig.LoadTree(
            std::string(R"({"task": "Script", "m_Name": "a", "m_Script": ")") + c.Script + "\"}", c.RunOnce);
        rig.Frames(3);
        EXPECT_EQ(rig.JournalOf(), c.Journal) << c.Script << (c.RunOnce ? " once" : "");
        // A repeating tree does not count as finished, even when its root has just completed.
        EXPECT_EQ(tree.IsFinished(), c.RunOnce);
    }
}

// The wait counts from 10, so 11.9 is too early and 12 is enough; 13 still succeeds, as the
// restart kept the 10. After the reset the tick at 13 becomes the new start, and success moves to
// 15.
TEST(TreeTest, TasksStartEachTimeTheyAreReachedAndAreResetOnlyWhenAsked) {
    // A delay of 2 first started at 10: a restart keeps that start, a reset forgets it.
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(R"({"task": "FirstStartDelay", "m_Name": "d", "m_Delay": 2})");
    auto tickAt = [&](double time) {
        rig.world.GetTime().GameTime = time;
        return tree.Root()->Tick();
    };
    EXPECT_EQ(tickAt(10), TaskStatus::Failure);
    EXPECT_EQ(tickAt(11.9), TaskStatus::Failure);
    EXPECT_EQ(tickAt(12), TaskStatus::Success);
    EXPECT_EQ(tickAt(13), TaskStatus::Success) << "started again without a reset";
    EXPECT_EQ(rig.JournalOf(), "d+ d- d+ d- d+ d- d+ d-");
    tree.ResetTasks();
    EXPECT_EQ(tickAt(13), TaskStatus::Failure);
    EXPECT_EQ(tickAt(14.9), TaskStatus::Failure);
    EXPECT_EQ(tickAt(15), TaskStatus::Success);
}

// The first frame succeeds and the second does nothing, as the tree has finished. Enabled again,
// the script goes on with its second letter, R, for two frames. The journal holds no ~, so neither
// the rerun nor the switch reset the task.
TEST(TreeTest, ReRunningTheTreeAndReEnablingItNeverReset) {
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(R"({"task": "Script", "m_Name": "a", "m_Script": "SR"})", true);
    rig.Frames(2);
    tree.SetEnabled(false);
    tree.SetEnabled(true);
    rig.Frames(2);
    tree.SetEnabled(false);
    EXPECT_EQ(rig.JournalOf(), "a+ a:S a- a+ a:R a:R a-")
        << "a finished run-once tree runs again once enabled again; disabling ends the running task";
}

// The running task gets its end before any reset. The second leaf was never reached, yet it is
// reset too, through the Repeat above it; then the first leaf starts anew.
TEST(TreeTest, ResetTasksEndsTheRunningTasksResetsEveryTaskInOrderAndStartsOver) {
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(
        R"({"task": "Sequence", "children": [{"task": "Script", "m_Name": "a", "m_Script": "R"},)"
        R"({"task": "Repeat", "child": {"task": "Script", "m_Name": "b"}}]})",
        true);
    rig.Frames(1);
    tree.ResetTasks();
    rig.Frames(1);
    EXPECT_EQ(rig.JournalOf(), "a+ a:R a- a~ b~ a+ a:R");
}

TEST(TreeTest, DisableAllStopsEveryRunningTreeAndLeavesTheRest) {
    BehaviourRig rig;
    rig.Load(R"({"objects": [
      {"name": "Hero", "components": [{"type": "Journal"},
        {"type": "BehaviourTree", "m_Root": {"task": "Script", "m_Name": "h", "m_Script": "R"}}]},
      {"name": "Friend", "components": [{"type": "Journal"},
        {"type": "BehaviourTree", "m_Root": {"task": "Parallel", "children": [
          {"task": "Script", "m_Name": "f", "m_Script": "R"}, {"task": "Script", "m_Name": "g", "m_Script": "S"}]}}]},
      {"name": "Gone", "components": [{"type": "Journal"},
        {"type": "BehaviourTree", "m_Root": {"task": "Script", "m_Name": "x", "m_Script": "R"}}]},
      {"name": "Asleep", "active": false, "components": [{"type": "Journal"},
        {"type": "BehaviourTree", "m_Root": {"task": "Script", "m_Name": "z", "m_Script": "R"}}]}
    ]})");
    rig.Frames(1);
    // Destroyed after its tree has run, so DisableAll must cope with a tree that was running and
    // is gone.
    rig.world.Find("Gone")->Destroy();
    rig.Frames(1);
    BehaviourTree::DisableAll();
    rig.Frames(2);

    EXPECT_EQ(rig.JournalOf("Hero"), "h+ h:R h:R h-");
    // The leaf g finished on the first tick, so it is not ticked again and gets no second end;
    // only f is still running when the trees stop.
    EXPECT_EQ(rig.JournalOf("Friend"), "f+ f:R g+ g:S g- f:R f-");
    for (const char* name : {"Hero", "Friend"})
        EXPECT_FALSE(rig.world.Find(name)->GetComponent<BehaviourTree>()->Enabled()) << name;
    SceneObject& asleep = *rig.world.Find("Asleep");
    EXPECT_TRUE(asleep.GetComponent<BehaviourTree>()->Enabled())
        << "a tree on an inactive object is not running";

    BehaviourTree& hero = *rig.world.Find("Hero")->GetComponent<BehaviourTree>();
    hero.SetEnabled(true);
    rig.Frames(1);
    EXPECT_EQ(rig.JournalOf("Hero"), "h+ h:R h:R h- h+ h:R") << "enabled again, it starts from its root";
}

// StopAll returns Failure, which would normally send the Selector on to its next child and make
// UntilSuccess try again. The journals show that neither happens. In the Parallel the task already
// running is ended, the stopping task ends once, and the child after it never starts.
TEST(TreeTest, StoppingEveryTreeFromInsideATickStartsNothingMoreAndEndsEachTaskOnce) {
    const struct {
        const char* Root;
        const char* Journal;
    } cases[] = {
        {R"({"task": "Selector", "children": [{"task": "StopAll", "m_Name": "s"}, {"task": "Script", "m_Name": "b"}]})",
         "s+ s:stop s-"},
        {R"({"task": "Parallel", "children": [{"task": "Script", "m_Name": "a", "m_Script": "R"},
            {"task": "StopAll", "m_Name": "s"}, {"task": "Script", "m_Name": "b", "m_Script": "R"}]})",
         "a+ a:R s+ s:stop a- s-"},
        {R"({"task": "UntilSuccess", "child": {"task": "StopAll", "m_Name": "s"}})", "s+ s:stop s-"},
    };
    for (auto& c : cases) {
        BehaviourRig rig;
        BehaviourTree& tree = rig.LoadTree(c.Root);
        // The second frame would reveal a tree that starts again after the stop.
        rig.Frames(2);
        EXPECT_EQ(rig.JournalOf(), c.Journal) << c.Root;
        EXPECT_FALSE(tree.Enabled());
        EXPECT_FALSE(tree.Root()->IsRunning());
    }
}

// The task asks for an empty root from within its own update. Were that granted, the Sequence and
// the task would be destroyed while their code is still running, so the old root must remain.
TEST(TreeTest, ATaskCannotReplaceTheTreeThatIsTickingIt) {
    BehaviourRig rig;
    BehaviourTree& tree = rig.LoadTree(R"({"task": "Sequence", "children": [{"task": "ReplaceTree"}]})");
    rig.Frames(1);
    EXPECT_NE(tree.Root(), nullptr);
}

}  // namespace
}  // namespace BehaviourTest
