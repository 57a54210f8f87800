/*
 * Checks which overlaps a trigger collider reports, to which objects and how often. Each test
 * places objects through the fixture, hangs a ContactLog on those whose events matter, advances
 * the simulation with Step and compares the logged strings in order. A parameterised suite runs
 * the nine pairings of body kinds; single tests take on nested shapes, tags, layers and colliders
 * made of several parts. A log keeps growing through its test, so an expected list holds the
 * history so far, not just the latest step.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/EdgeCollider.h"

namespace PhysicsTest {

namespace {

struct PairCase {
    Kind TriggerKind;
    Kind OtherKind;
    bool Reports;
};

// The trigger's kind comes first, so a pair and its mirror image get different names, as
// googletest requires.
std::string CaseName(const testing::TestParamInfo<PairCase>& info) {
    return std::string(KindName(info.param.TriggerKind)) + "TriggerAnd" + KindName(info.param.OtherKind);
}

struct TriggerPairs : PhysicsFixture, testing::WithParamInterface<PairCase> {};

}  // namespace

// Every pair of body kinds reports a trigger overlap to both sides, once on entering and once on leaving;
// two bodiless shapes are scenery and never do. Whichever side moves, the same events arrive.
TEST_P(TriggerPairs, ReportEnterAndExitToBothSides) {
    const PairCase& c = GetParam();
    for (bool triggerMoves : {false, true}) {
        SCOPED_TRACE(triggerMoves ? "the trigger moves" : "the other moves");
        SceneObject& trigger = Make(triggerMoves ? "MovingPin" : "Pin", {0, 0}, c.TriggerKind);
        Circle(trigger, 0.5f, true);
        auto& triggerLog = trigger.AddComponent<ContactLog>();
        SceneObject& other = Make("Wall", {5, 0}, c.OtherKind);
        Box(other);
        auto& otherLog = other.AddComponent<ContactLog>();
        Step(2);
        SceneObject& mover = triggerMoves ? trigger : other;
        // Either move leaves the centres 0.4 apart, less than the circle's radius of 0.5, so the
        // overlap is certain. The steps before it ran with the centres 5 apart, and a stray event
        // from them would show up as an extra entry.
        MoveTo(mover, triggerMoves ? Vec2{4.6f, 0} : Vec2{0.4f, 0});
        Step(3);
        MoveTo(mover, triggerMoves ? Vec2{0, 0} : Vec2{5, 0});
        Step(3);
        // Both lists stay empty for the static pair, so the same comparison then proves silence.
        std::vector<std::string> expectTrigger, expectOther;
        if (c.Reports) {
            expectTrigger = {"enter Wall", "exit Wall"};
            expectOther = {"enter " + trigger.Name(), "exit " + trigger.Name()};
        }
        EXPECT_EQ(triggerLog.Events, expectTrigger);
        EXPECT_EQ(otherLog.Events, expectOther);
        // Both passes share one world. The sweep finishes the removal before the next pass builds
        // a new Wall at the same spot; a leftover one would add its own events.
        world.Destroy(trigger);
        world.Destroy(other);
        world.LateUpdateAndSweep();
    }
}

INSTANTIATE_TEST_SUITE_P(AllBodyKinds, TriggerPairs,
                         testing::Values(PairCase{Kind::Dynamic, Kind::Dynamic, true},
                                         PairCase{Kind::Dynamic, Kind::Kinematic, true},
                                         PairCase{Kind::Dynamic, Kind::Static, true},
                                         PairCase{Kind::Kinematic, Kind::Dynamic, true},
                                         PairCase{Kind::Kinematic, Kind::Kinematic, true},
                                         PairCase{Kind::Kinematic, Kind::Static, true},
                                         PairCase{Kind::Static, Kind::Dynamic, true},
                                         PairCase{Kind::Static, Kind::Kinematic, true},
                                         PairCase{Kind::Static, Kind::Static, false}),
                         CaseName);

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, TwoTriggersOnNonDynamicBodiesMeet) {
    SceneObject& pin = Make("Pin", {0, 0}, Kind::Kinematic);
    Box(pin, {1, 1}, true);
    auto& log = pin.AddComponent<ContactLog>();
    SceneObject& zone = Make("Zone", {3, 0}, Kind::Kinematic);
    Box(zone, {1, 1}, true);
    Step();
    // The pin ends at 0.3 * 9 = 2.7, still inside the zone centred on 3. The overlap lasts for
    // several steps, yet a single enter and no exit may be logged.
    for (int i = 0; i < 10; ++i) {
        MoveTo(pin, {0.3f * static_cast<float>(i), 0});
        Step();
    }
    EXPECT_EQ(log.Events, std::vector<std::string>{"enter Zone"});
}

TEST_F(TriggerTest, GoesToTheShapesObjectAndToItsBodysObject) {
    SceneObject& hero = Make("Hero", {0, 0}, Kind::Kinematic);
    auto& bodyLog = hero.AddComponent<ContactLog>();
    // Volume has no body of its own and hangs below Hero, so its shape belongs to Hero's body.
    // Both objects hear about Lava, while Lava hears just the name of the object that holds the
    // shape.
    SceneObject& volume = Make("Volume", {0, 0}, Kind::Static, &hero.GetTransform());
    Circle(volume, 0.5f, true);
    auto& volumeLog = volume.AddComponent<ContactLog>();
    SceneObject& lava = Make("Lava", {0.5f, 0}, Kind::Static);
    Circle(lava, 0.3f);
    auto& lavaLog = lava.AddComponent<ContactLog>();
    Step(2);
    EXPECT_EQ(bodyLog.Events, std::vector<std::string>{"enter Lava"});
    EXPECT_EQ(volumeLog.Events, std::vector<std::string>{"enter Lava"});
    EXPECT_EQ(lavaLog.Events, std::vector<std::string>{"enter Volume"});
}

// Molecules of one fluid never tell each other about their contact volumes; another fluid's are seen.
TEST_F(TriggerTest, ATriggerCanIgnoreShapesWithItsOwnTag) {
    auto molecule = [&](const std::string& name, const std::string& tag, Vec2 at) -> ContactLog& {
        SceneObject& o = Make(name, at, Kind::Dynamic);
        o.SetTag(tag);
        Circle(o, 0.25f);
        // The contact volume reaches 0.05 beyond the solid circle. Only this trigger gets the tag
        // rule; the solid circle keeps colliding with its own kind.
        Circle(o, 0.3f, true).SetIgnoreSameTag(true);
        return o.AddComponent<ContactLog>();
    };
    // Water and Water2 are 0.4 apart, so their solids (0.25 + 0.25) overlap. Water and Lava are
    // 0.5 apart, within reach of volume and solid (0.55) and of two volumes (0.6). Water2 and Lava
    // start about 0.64 apart, out of reach.
    auto& water = molecule("Water", "Water", {0, 0});
    auto& water2 = molecule("Water2", "Water", {0.4f, 0});
    auto& lava = molecule("Lava", "Magma", {0, 0.5f});
    Step(2);
    EXPECT_EQ(water.Count("enter Water2"), 0);
    EXPECT_EQ(water2.Count("enter Water"), 0);
    // Each pair with a contact volume in it: volume-solid both ways and volume-volume.
    EXPECT_EQ(water.Count("enter Lava"), 3);
    EXPECT_EQ(lava.Count("enter Water"), 3);
    // Solid shapes of one tag still collide.
    EXPECT_EQ(water.Count("hit Water2"), 1);
}

TEST_F(TriggerTest, IgnoringLayersNeverMeetAndALayerChangeRefilters) {
    SceneObject& zone = Make("Zone", {0, 0}, Kind::Static);
    zone.SetLayer(1);  // Trigger
    Box(zone, {2, 2}, true);
    auto& log = zone.AddComponent<ContactLog>();
    SceneObject& body = Make("Body", {0, 0}, Kind::Dynamic);
    body.SetLayer(2);  // OnlyPhysics ignores Trigger
    Box(body);
    Step(2);
    EXPECT_TRUE(log.Events.empty());
    // Nothing is moved here: the layer change alone must make the existing overlap count, and
    // changing back must end it with an exit.
    body.SetLayer(0);
    Step(2);
    EXPECT_EQ(log.Events, std::vector<std::string>{"enter Body"});
    body.SetLayer(2);
    Step(2);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"enter Body", "exit Body"}));
    EXPECT_TRUE(physics.LayersIgnore(1, 2));
    // Bit n of a mask stands for layer n, so layer 2's mask must lack bit 1.
    EXPECT_EQ(physics.CollisionMask(2) & (1u << 1), 0u);
}

TEST_F(TriggerTest, AKinematicPairIsRefilteredToo) {
    SceneObject& pin = Make("Pin", {0, 0}, Kind::Kinematic);
    pin.SetLayer(1);
    Box(pin, {1, 1}, true);
    auto& log = pin.AddComponent<ContactLog>();
    SceneObject& wall = Make("Wall", {0.5f, 0}, Kind::Static);
    Box(wall);
    Step();
    // Neither side is dynamic and neither moves, so the exit can come only from filtering the pair
    // again after the layer change.
    wall.SetLayer(2);
    Step();
    EXPECT_EQ(log.Events, (std::vector<std::string>{"enter Wall", "exit Wall"}));
}

// A capsule is three shapes and an edge line several: together they still meet once.
TEST_F(TriggerTest, ShapesOfSeveralPartsMeetAsOne) {
    SceneObject& hero = Make("Hero", {0, 0.9f}, Kind::Dynamic);
    auto& capsule = hero.AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    auto& log = hero.AddComponent<ContactLog>();
    SceneObject& ground = Make("Ground", {0, 0}, Kind::Static);
    // The middle segment is just 0.2 long and lies right under the hero, so the capsule can touch
    // neighbouring segments in one step. Counted part by part, that would log several enters.
    ground.AddComponent<EdgeCollider>().SetPoints({{-2, 0}, {-0.1f, 0}, {0.1f, 0}, {2, 0}});
    Step(2);
    MoveTo(hero, {0, 3});
    Step(2);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"enter Ground", "exit Ground"}));
}

}  // namespace PhysicsTest
