// The leaf tasks of the characters' trees, built from tree JSON as levels write them and ticked by hand
// (each condition answers at once, so every tick starts it anew): what they answer, and what a start and a
// reset keep.
#include "datatables/TableTestSupport.h"
#include "engine/behaviour/BehaviourTree.h"
#include "game/characters/RoleElement.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/RopeElement.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::BoltElement;

constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;

// A test must call Load first: m_Tree is null until then. Bolt(), Hero() and Open() dereference
// what FindRoot returns, so they need a name that is in the loaded level.
class TaskRig : public MechanismRig {
protected:
    // A level with two bolts ("BoltA", "BoltB"), a parallel bolt ("Parallel"), two ropes ("RopeA", "RopeB"
    // with crates), a rotary switch ("Rotary"), a walk target ("Target") and a hero ("Hero", who stands
    // still) whose tree is `root`; the tree is ticked only by Tick().
    void Load(const Json& root) {
        Json bolt = {{"template", "ElementTemplates/Bolt"}};
        // Gives each rope its own fixing point and load; the "." entry overrides the template's
        // root object. With x = -3 the anchor is at (-3, 5), two units above LoadA at (-3, 3).
        auto rope = [](const char* name, const char* load, float x) {
            return Json{{"template", "ElementTemplates/Rope"},
                        {"name", name},
                        {"overrides",
                         {{".", {{"RopeElement", {{"m_HangElement", load}}}}},
                          {"Anchor", {{"position", {x, 5}}}}}}};
        };
        Json scene = {
            {"objects",
             {bolt,
              bolt,
              {{"template", "ElementTemplates/Crate"}, {"name", "LoadA"}, {"position", {-3, 3}}},
              {{"template", "ElementTemplates/Crate"}, {"name", "LoadB"}, {"position", {3, 3}}},
              rope("RopeA", "LoadA", -3),
              rope("RopeB", "LoadB", 3),
              {{"template", "ElementTemplates/RotarySwitch"}, {"name", "Rotary"}, {"position", {0, 5}}},
              {{"template", "ElementTemplates/BoltParallel"}, {"name", "Parallel"}, {"position", {0, -5}}},
              {{"name", "Target"}, {"position", {3, 0}}},
              {{"name", "Hero"},
               {"components",
                {{{"type", "RoleElement"}, {"enabled", false}},
                 {{"type", "BehaviourTree"}, {"enabled", false}, {"m_Root", root}}}}}}}};
        // Both entries are copies of the same `bolt` JSON and are told apart here by index. The
        // bolts must stay first in the list: an object put before them would take a bolt's name
        // and place.
        scene["objects"][0]["name"] = "BoltA";
        scene["objects"][0]["position"] = {-2, 0};
        scene["objects"][1]["name"] = "BoltB";
        scene["objects"][1]["position"] = {2, 0};
        loader.LoadScene(scene, "Level.json", 1);
        Frames(1);
        m_Tree = world.FindRoot("Hero")->GetComponent<BehaviourTree>();
    }
    // Ticks the root task directly, which works although the BehaviourTree component is disabled,
    // and returns the task's answer.
    TaskStatus Tick() { return m_Tree->Root()->Tick(); }
    BoltElement& Bolt(const char* name) { return *world.FindRoot(name)->GetComponent<BoltElement>(); }
    GameMain::RoleElement& Hero() { return *world.FindRoot("Hero")->GetComponent<GameMain::RoleElement>(); }
    // Opens a bolt at once, as its finished slide would.
    void Open(const char* name) {
        // The tap starts the slide, which is over within 1.05 seconds if nothing is in the way; a
        // blocked bolt would not be open on return.
        Tap(Bolt(name).GetTransform().Position().XY());
        Seconds(1.05f);
    }

    // Belongs to the hero's object and is looked up again by each Load, so it must not be used
    // between destroying the scene and the next Load.
    BehaviourTree* m_Tree = nullptr;
};

TEST_F(TaskRig, ABoltConditionHoldsFromTheStepTheBoltIsOpenNotWhileItSlides) {
    Load({{"task", "BoltConditional"}, {"boltElement", "BoltA"}, {"boltState", "Open"}});
    EXPECT_EQ(Tick(), F);
    Tap({-2, 0});
    // At 0.9 seconds the bolt is still sliding; 0.15 more makes 1.05, past the end of the slide,
    // and the state reads Open.
    Seconds(0.9f);
    EXPECT_TRUE(Bolt("BoltA").IsMoving());
    EXPECT_EQ(Tick(), F);
    Seconds(0.15f);
    EXPECT_EQ(Bolt("BoltA").State(), GameMain::BoltState::Open);
    EXPECT_EQ(Tick(), S);
}

TEST_F(TaskRig, ABlockedBoltNeverSatisfiesAnOpenCondition) {
    Load({{"task", "BoltConditional"}, {"boltElement", "BoltA"}, {"boltState", "Open"}});
    Wall("Stop", {-2, 3}, {1, 0.5f});
    Tap({-2, 0});
    // Asks after each frame, so that an Open state lasting a single frame at the wall would be
    // caught; ASSERT stops at the first such frame.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_EQ(Tick(), F);
    }
    // Shows that the attempt is over, so the last failures were not just those of a slide in
    // progress.
    EXPECT_FALSE(Bolt("BoltA").IsMoving());
}

TEST_F(TaskRig, ConditionsForSeveralBoltsNeedEveryOne) {
    Load({{"task", "BoltsConditional"}, {"boltElements", {"BoltA", "BoltB"}}, {"boltState", "Open"}});
    EXPECT_EQ(Tick(), F);
    Open("BoltA");
    EXPECT_EQ(Tick(), F);
    Open("BoltB");
    EXPECT_EQ(Tick(), S);
}

struct MissingCase {
    const char* Name;
    Json Task;
    TaskStatus Answer;
    // Whether the tick logs "Animation is null", the one text looked for whatever kind of element
    // is missing.
    bool Warns;
};

class TaskMissingTest : public TaskRig, public testing::WithParamInterface<MissingCase> {};

TEST_P(TaskMissingTest, ConditionsWithoutTheirElementsFailWithAWarning) {
    Load(GetParam().Task);
    // Made after Load, so it takes in what the tick logs and not messages from building the level.
    PinfallTest::LogCapture log;
    EXPECT_EQ(Tick(), GetParam().Answer);
    EXPECT_EQ(log.Text().find("Animation is null") != std::string::npos, GetParam().Warns) << log.Text();
}

// Empty lists differ by kind: for bolts and ropes they fail with the warning, for parallel bolts
// an empty list succeeds, while leaving that list out fails. A missing rotary switch fails without
// the warning. Each name becomes part of a test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskMissingTest,
    testing::Values(
        MissingCase{"NoBolt", {{"task", "BoltConditional"}, {"boltState", "Open"}}, F, true},
        MissingCase{"NoBolts", {{"task", "BoltsConditional"}, {"boltElements", Json::array()}}, F, true},
        MissingCase{"NoParallel", {{"task", "BoltParallelConditional"}}, F, true},
        MissingCase{"NoParallelList", {{"task", "BoltsParallelConditional"}}, F, true},
        MissingCase{"NoRopes", {{"task", "RopesConditional"}}, F, true},
        MissingCase{"EmptyRopes", {{"task", "RopesConditional"}, {"m_RopeElements", Json::array()}}, F, true},
        MissingCase{"NoSwitch", {{"task", "RotarySwitchConditional"}}, F, false},
        MissingCase{"EmptyParallelList",
                    {{"task", "BoltsParallelConditional"}, {"boltParallelElements", Json::array()}},
                    S,
                    false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(TaskRig, ARopesConditionHoldsOnceEveryRopeReadsCutBeforeAnyHasTorn) {
    Load({{"task", "RopesConditional"}, {"m_RopeElements", {"RopeA", "RopeB"}}});
    auto rope = [&](const char* name) { return world.FindRoot(name)->GetComponent<GameMain::RopeElement>(); };
    // No frame runs between the cuts and the ticks, so physics has had no step in which to tear a
    // link: the condition has to answer from the cut itself.
    rope("RopeA")->Cut();
    EXPECT_EQ(Tick(), F);
    rope("RopeB")->Cut();
    EXPECT_EQ(Tick(), S);
    for (const auto& link : rope("RopeB")->m_RopeActor->Links()) EXPECT_FALSE(link.Torn);
}

TEST_F(TaskRig, ARotarySwitchConditionHoldsFromItsFirstTurnsEndAndAfterTurningBack) {
    Load({{"task", "RotarySwitchConditional"}, {"rotarySwitch", "Rotary"}});
    EXPECT_EQ(Tick(), F);
    Drag({0.8f, 4.7f}, {0.8f, 5.3f});  // right of the hub, upwards: a turn to the left
    // A turn lasts half a second: at 0.3 it is under way, at 0.6 it has ended.
    Seconds(0.3f);
    EXPECT_EQ(Tick(), F);
    Seconds(0.3f);
    EXPECT_EQ(Tick(), S);
    Drag({0.8f, 5.3f}, {0.8f, 4.7f});  // and back
    // The wheel is back at its starting angle, yet the condition holds: it depends on a turn
    // having ended, not on where the wheel stands.
    Seconds(0.6f);
    EXPECT_EQ(Tick(), S);
}

TEST_F(TaskRig, ParallelConditionsCompareTheEndThePinRestsAt) {
    // A Sequence succeeds only if both children do, so a single S shows that the one-pin form and
    // the list form agree about the same pin.
    Load({{"task", "Sequence"},
          {"children",
           {{{"task", "BoltParallelConditional"},
             {"boltParallelElement", "Parallel"},
             {"boltParallelState", "Right"}},
            {{"task", "BoltsParallelConditional"},
             {"boltParallelElements", {"Parallel"}},
             {"boltParallelState", "Right"}}}}});
    EXPECT_EQ(Tick(), F);
    auto& parallel = *world.FindRoot("Parallel")->GetComponent<GameMain::BoltParallelElement>();
    // The pin starts at its left end, so that is where the tap must land; it comes to rest at the
    // right end between 0.2 and 0.5 seconds later.
    Tap(parallel.LeftTargetPosition().XY());
    Seconds(0.2f);
    EXPECT_EQ(Tick(), F);  // on its way
    Seconds(0.3f);
    EXPECT_EQ(Tick(), S);
}

TEST_F(TaskRig, ATimeDelayKeepsItsFirstStartUntilReset) {
    Load({{"task", "TimeDelayConditional"}, {"delayTime", 2}});
    // Sets the clock by hand and runs no frames, so the limit is exact: started at 10 with a delay
    // of 2, 11.9 fails and 12 succeeds.
    auto at = [this](double seconds) {
        world.GetTime().GameTime = seconds;
        return Tick();
    };
    EXPECT_EQ(at(10), F);
    EXPECT_EQ(at(11.9), F);
    EXPECT_EQ(at(12), S);
    EXPECT_EQ(at(13), S);  // started again, still counting from 10
    // The reset drops the start at 10. The next tick, at 13, becomes the new start, so 14.9 fails
    // and 15 succeeds.
    m_Tree->ResetTasks();
    EXPECT_EQ(at(13), F);
    EXPECT_EQ(at(14.9), F);
    EXPECT_EQ(at(15), S);
}

TEST_F(TaskRig, AWalkActionOrdersAWalkToWhereTheTargetIsOnEveryTick) {
    Load({{"task", "HumanoidMoveAction"}, {"m_Target", "Target"}});
    // Success means that the walk was ordered, not that the hero has arrived: no frame has run
    // since loading.
    EXPECT_EQ(Tick(), S);
    ASSERT_TRUE(Hero().TargetPos());
    EXPECT_FLOAT_EQ(Hero().TargetPos()->x, 3);
    world.FindRoot("Target")->GetTransform().SetPosition({-4, 0, 0});
    EXPECT_EQ(Tick(), S);
    EXPECT_FLOAT_EQ(Hero().TargetPos()->x, -4);
}

TEST_F(TaskRig, TheHerosWalkActionFollowsTheTarget) {
    Load({{"task", "RoleMoveAction"}, {"m_Target", "Target"}});
    EXPECT_EQ(Tick(), S);
    ASSERT_TRUE(Hero().TargetPos());
    EXPECT_FLOAT_EQ(Hero().TargetPos()->x, 3);
    // Without another tick the hero keeps after the target as it moves.
    Hero().StopMove();
    world.FindRoot("Target")->GetTransform().SetPosition({-4, 0, 0});
    // StopMove cleared the target position, so a new one can only come from following, which looks
    // at the target again once per interval; the extra 0.05 seconds lets that moment pass.
    Seconds(GameMain::HumanoidElement::FollowInterval + 0.05f);
    ASSERT_TRUE(Hero().TargetPos());
    EXPECT_FLOAT_EQ(Hero().TargetPos()->x, -4);
}

TEST_F(TaskRig, WalkTasksWithoutACharacterFail) {
    for (const char* task : {"HumanoidMoveAction", "RoleMoveAction", "HumanoidMoveConditional"}) {
        Load({{"task", task}, {"m_Target", "Target"}});
        // Hero() is the RoleElement component, not its object, so the object and its tree remain
        // and m_Tree can still be ticked.
        world.Destroy(Hero());
        Frames(1);
        EXPECT_EQ(Tick(), F) << task;
        // 1 is the scene number Load passes to the loader. The old level has to go before the next
        // pass, or FindRoot could find its objects under the same names.
        world.DestroyScene(1);
        Frames(1);
    }
}

// The condition takes a hero without a target position as arrived, so StopMove is enough to end
// the walk here; the hero need not reach x = 3.
TEST_F(TaskRig, AWalkConditionOrdersItsWalkOnceAndThenWatchesForArrival) {
    Load({{"task", "HumanoidMoveConditional"}, {"m_Target", "Target"}});
    EXPECT_EQ(Tick(), F);
    ASSERT_TRUE(Hero().TargetPos());
    Hero().StopMove();  // there, as far as the condition can tell
    EXPECT_EQ(Tick(), S);
    world.FindRoot("Target")->GetTransform().SetPosition({-4, 0, 0});
    EXPECT_EQ(Tick(), S);  // started again: no new walk
    // A second order from the last tick would have set a target position at the moved target, x =
    // -4.
    EXPECT_FALSE(Hero().TargetPos());
}

}  // namespace
}  // namespace MechanismTest
