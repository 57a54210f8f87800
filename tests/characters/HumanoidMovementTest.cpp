/*
 * Drives companions through the walking rules that the physics step applies: arrival, speed,
 * falling, hopping over a step, following a target, turning, pausing and animations held back
 * until landing. A test builds floors at chosen heights, gives an order with MoveTo, then runs
 * Steps or StepUntil and reads position, velocity and animation name. Tests of the follow timer or
 * of the model's facing run whole frames as well. Cases that share a world lie 100 units apart, so
 * their floors and rays do not meet.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/CharacterRig.h"
#include "game/characters/PuppetRig.h"

namespace CharacterTest {

using Engine::Vec3;
using GameMain::WomanElement;

class HumanoidMovementTest : public CharacterRig {
protected:
    // A companion standing at (x, 0) on a floor of its own, settled.
    WomanElement& Standing(float x = 0, std::string_view name = "Walker") {
        // The Standing declared here hides the base's template of that name, so the call has to be
        // qualified. The ten steps let the body come to rest before a test notes its position.
        WomanElement& walker = CharacterRig::Standing<WomanElement>("Woman", name, x);
        Steps(10);
        return walker;
    }
    static float X(const WomanElement& walker) { return walker.GetTransform().Position().x; }
    static float Y(const WomanElement& walker) { return walker.GetTransform().Position().y; }
    // Physics steps until done() holds, at most `limit`; whether it came to hold.
    template <class Done>
    bool StepUntil(Done done, int limit) {
        // done() is asked before each step and once more at the end: a limit of 200 can mean 201
        // calls, and a condition that comes to hold is evaluated twice in a row. Conditions that
        // count or record must bear that.
        for (int i = 0; i < limit && !done(); ++i) Steps(1);
        return done();
    }
};

TEST_F(HumanoidMovementTest, ArrivesWithinFiveHundredthsInXWhateverTheHeight) {
    struct Case {
        float Dx, Dy;
        bool AtOnce;  // within 0.05 already: the order never starts a walk
    };
    const Case cases[] = {{0.04f, 3, true}, {-0.04f, -1, true}, {2, 0.5f, false}, {-1.5f, 2, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("dx {0}, dy {1}", c.Dx, c.Dy));
        x += 100;
        WomanElement& walker = Standing(x, fmt::format("Walker{0}", x));
        // Taken from the settled position, so Dx is the distance really left. Height plays no part
        // in arrival: 0.04 with a height difference of 3 is close enough, 2 with 0.5 is not.
        const Vec3 destination = walker.GetTransform().Position() + Vec3{c.Dx, c.Dy, 0};
        walker.MoveTo(destination);
        EXPECT_EQ(walker.m_CurrentAniName, "Run");
        // CheckArrived compares positions, while IsArrived tells that the order has ended: for Dx
        // 0.04 the first is true at once and the second stays false until StopMove.
        EXPECT_EQ(walker.CheckArrived(), c.AtOnce);
        if (c.AtOnce) {
            Steps(50);
            // Shown running, never walking, and the order stays until someone ends it.
            EXPECT_FALSE(walker.IsMoving());
            EXPECT_FALSE(walker.IsArrived());
            EXPECT_TRUE(walker.TargetPos());
            EXPECT_NEAR(X(walker), x, 0.01f);
            EXPECT_EQ(walker.m_CurrentAniName, "Run");
            walker.StopMove();
            EXPECT_TRUE(walker.IsArrived());
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return walker.IsArrived(); }, 200));
        EXPECT_LT(std::fabs(X(walker) - destination.x), GameMain::HumanoidElement::ArrivalDistance);
        EXPECT_EQ(walker.m_CurrentAniName, "Idle");
        EXPECT_NEAR(walker.Rigidbody()->Velocity().x, 0, 1e-4f);
        Steps(20);  // stopped for good
        EXPECT_LT(std::fabs(X(walker) - destination.x), GameMain::HumanoidElement::ArrivalDistance);
    }
}

TEST_F(HumanoidMovementTest, WalksAtTheRoleSpeedUnlessTheDestinationIsAtExactlyItsHeight) {
    WomanElement& walker = Standing();
    walker.MoveTo(walker.GetTransform().Position() + Vec3{5, 0.5f, 0});
    Steps(5);
    EXPECT_NEAR(walker.Rigidbody()->Velocity().x, Constants().RoleSpeed(), 0.1f);

    WomanElement& level = Standing(100, "Level");
    // Reuses the walker's own height, so the two compare exactly equal. The 0.5 above avoids that,
    // as do the small heights such as 0.1 in other tests' destinations.
    level.MoveTo(level.GetTransform().Position() + Vec3{5, 0, 0});
    Steps(1);
    // The one walking step made at exactly the element's height is a unit velocity.
    EXPECT_NEAR(level.Rigidbody()->Velocity().x, 1, 0.1f);
}

TEST_F(HumanoidMovementTest, FallsOnlyWhenBothRaysFindTheGroundGone) {
    const float limit =
        0.95f + Constants().FallCheckDistance();  // from a ray origin to the deepest floor kept
    struct Case {
        const char* Name;
        const char* LeftFloor;   // under the left ray: "near", "deep" or none
        const char* RightFloor;  // under the right ray
        bool Falls;
    };
    // Taken together, the rows fall when the left ray finds a floor beyond the limit and the right
    // one finds none within it. The sides are not alike: no floor at all prevents the fall on the
    // left but not on the right.
    const Case cases[] = {
        {"level ground", "near", "near", false},
        {"a deep drop under both", "deep", "deep", true},
        {"nothing under the left ray", nullptr, "deep", false},
        {"nothing under either ray", nullptr, nullptr, false},
        {"deep on the left, nothing on the right", "deep", nullptr, true},
        {"deep on the left, ground on the right", "deep", "near", false},
        {"ground on the left, deep on the right", "near", "deep", false},
        {"just within the fall depth", "limit-", "limit-", false},
        {"just beyond the fall depth", "limit+", "limit+", true},
    };
    auto floorTop = [&](std::string_view kind) {
        if (kind == "near") return 0.0f;
        if (kind == "deep") return -3.0f;
        // The rays start at y 1, one unit above the element. With D for FallCheckDistance() the
        // limit is 0.95 + D, so "limit-" puts the floor's top at 0.06 - D and "limit+" at 0.04 -
        // D, a hundredth to either side.
        return 1.0f - (limit + (kind == "limit+" ? 0.01f : -0.01f));
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        x += 100;
        std::string objects = Instance(fmt::format("Faller{0}", x), "Woman", x, 0);
        // The floors stop 0.05 short of the middle on each side, which leaves each ray a floor of
        // its own. A null kind adds no object.
        if (c.LeftFloor)
            objects += "," + Floor(fmt::format("L{0}", x), x - 2, x - 0.05f, floorTop(c.LeftFloor));
        if (c.RightFloor)
            objects += "," + Floor(fmt::format("R{0}", x), x + 0.05f, x + 2, floorTop(c.RightFloor));
        Load(fmt::format(R"({{"objects": [{0}]}})", objects));
        WomanElement& faller = Element<WomanElement>(fmt::format("Faller{0}", x));
        // One step is enough for the rays to be read and leaves the faller hardly any time to
        // sink, which would change the depths measured.
        Steps(1);
        EXPECT_EQ(faller.IsFalling(), c.Falls);
        EXPECT_EQ(faller.m_CurrentAniName, c.Falls ? "Fall" : "");
    }
}

TEST_F(HumanoidMovementTest, ARockUnderfootKeepsTheGroundThere) {
    for (const char* tag : {"Rock", "Untagged"}) {
        SCOPED_TRACE(tag);
        const float x = tag[0] == 'R' ? 0 : 100;
        // The rock's layer is none of the ground layers: the rays pass through it to the deep floor.
        Load(fmt::format(R"({{"objects": [{0}, {1},
            {{"name": "Rock{2}", "tag": "{3}", "position": [{2}, -0.25],
              "components": [{{"type": "BoxCollider", "m_Size": [2, 0.5]}}]}}]}})",
                         Instance(fmt::format("Rider{0}", x), "Woman", x, 0), Floor("Deep", x - 5, x + 5, -4),
                         x, tag));
        WomanElement& rider = Element<WomanElement>(fmt::format("Rider{0}", x));
        Steps(10);
        // A box 0.5 high centred at -0.25 has its top at 0, right under the rider, so both riders
        // are carried. The tag alone decides whether the rider counts as falling.
        EXPECT_EQ(rider.IsFalling(), tag[0] != 'R');
        EXPECT_NEAR(rider.GetTransform().Position().y, 0, 0.05f);  // standing on the rock either way
    }
}

TEST_F(HumanoidMovementTest, WalksOffALedgeFallsAndWalksOnToItsDestination) {
    Load(fmt::format(R"({{"objects": [{0}, {1}, {2}]}})", Instance("Walker", "Woman", 0, 2),
                     Floor("Ledge", -3, 1, 2), Floor("Below", -3, 8, 0)));
    WomanElement& walker = Element<WomanElement>("Walker");
    Steps(5);
    walker.MoveTo({5, 0.2f, 0});
    bool fell = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Latched, because the fall is over again by the time the walker arrives.
            fell = fell || walker.IsFalling();
            return walker.IsArrived();
        },
        400));
    EXPECT_TRUE(fell);
    EXPECT_NEAR(Y(walker), 0, 0.05f);
    EXPECT_NEAR(X(walker), 5, GameMain::HumanoidElement::ArrivalDistance);
    EXPECT_EQ(walker.m_CurrentAniName, "Idle");
}

TEST_F(HumanoidMovementTest, HopsOverALowStepOnlyWithRoomAboveItsTrigger) {
    // Stuck against the step, the trigger's top stands at about 1.44: the hop asks for at least
    // 1.05 + 0.2 units from one unit below that top to the ceiling.
    struct Case {
        float CeilingBottom;
        bool Hops;
    };
    // One unit below the trigger's top is 0.44. A ceiling at 3.0 leaves 2.56 units above that,
    // more than the 1.25 asked for; one at 1.6 leaves 1.16, too little.
    const Case cases[] = {{3.0f, true}, {1.6f, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("ceiling at {0}", c.CeilingBottom));
        x += 100;
        const std::string name = fmt::format("Hopper{0}", x);
        Load(fmt::format(R"({{"objects": [{0}, {1}, {2}, {3}]}})", Instance(name, "Woman", x, 0),
                         Floor("Floor", x - 5, x + 5, 0), Floor("Step", x + 1, x + 4, 0.28f),
                         Floor("Ceiling", x - 2, x + 1.5f, c.CeilingBottom + 1)));
        WomanElement& hopper = Element<WomanElement>(name);
        Steps(5);
        hopper.MoveTo({x + 3, 0.3f, 0});
        float highest = 0;
        int stuckSteps = 0;
        StepUntil(
            [&] {
                highest = std::max(highest, hopper.Rigidbody()->Velocity().y);
                // Depends on highest being updated first: the step in which the upward speed
                // passes 1 already belongs to the hop and is not counted.
                stuckSteps += highest < 1 && X(hopper) < x + 1;
                return hopper.IsArrived();
            },
            300);
        EXPECT_EQ(hopper.IsArrived(), c.Hops);
        EXPECT_EQ(highest > 1, c.Hops);
        // It waits out a fifth of a second against the step before it hops.
        if (c.Hops) {
            EXPECT_GT(stuckSteps * Engine::Time::FixedDeltaTime, 0.2f);
        }
    }
}

TEST_F(HumanoidMovementTest, FollowingRunsOneTimerOnly) {
    Load(fmt::format(R"({{"objects": [{0}, {1}, {{"name": "Target", "position": [3, 0]}}]}})",
                     Instance("Walker", "Woman", 0, 0), Floor("Floor", -10, 10, 0)));
    WomanElement& walker = Element<WomanElement>("Walker");
    Engine::Transform& target = Find("Target").GetTransform();
    walker.PauseHumanoidAction();  // it never walks, so only the timer's checks give it new orders
    walker.MoveTo(target);
    EXPECT_TRUE(walker.TargetPos());
    Seconds(0.5f);
    walker.MoveTo(target);  // restarts the timer: the first check is now due at 1.5 s
    // Ends the order but not the timer, so from here TargetPos() shows whether a check has run:
    // not yet at 1.2 s, but at 1.6 s it has.
    walker.StopMove();
    Seconds(0.7f);  // 1.2 s: a timer left from the first order would have checked at 1.0 s
    EXPECT_FALSE(walker.TargetPos());
    Seconds(0.4f);
    EXPECT_TRUE(walker.TargetPos());

    walker.StopMove();
    // StopMove alone would leave the checks running, as seen above. The 2.5 s span two of the
    // one-second intervals, so a surviving timer would have given a new order.
    walker.StopCheckTargetAndMove();
    Seconds(2.5f);
    EXPECT_FALSE(walker.TargetPos());
    EXPECT_FALSE(walker.IsInvoking("CheckTargetAndMove"));
}

TEST_F(HumanoidMovementTest, ASwitchOffStopsTheFollowTimer) {
    Load(fmt::format(R"({{"objects": [{0}, {1}, {{"name": "Target", "position": [3, 0]}}]}})",
                     Instance("Walker", "Woman", 0, 0), Floor("Floor", -10, 10, 0)));
    WomanElement& walker = Element<WomanElement>("Walker");
    walker.MoveTo(Find("Target").GetTransform());
    ASSERT_TRUE(walker.IsInvoking("CheckTargetAndMove"));
    walker.Owner().SetActive(false);
    EXPECT_FALSE(walker.IsInvoking("CheckTargetAndMove"));
}

TEST_F(HumanoidMovementTest, FollowsATargetThatMovesOnAfterArrival) {
    Load(fmt::format(R"({{"objects": [{0}, {1}, {{"name": "Target", "position": [2, 0.1]}}]}})",
                     Instance("Walker", "Woman", 0, 0), Floor("Floor", -10, 10, 0)));
    WomanElement& walker = Element<WomanElement>("Walker");
    Engine::Transform& target = Find("Target").GetTransform();
    walker.MoveTo(target);
    Seconds(2);
    EXPECT_NEAR(X(walker), 2, GameMain::HumanoidElement::ArrivalDistance);
    // The walker has stopped and gets no new MoveTo, so the timer's next check has to notice the
    // target's new place. The 4 s hold that wait of up to a second and the four units of walking.
    target.SetPosition({-2, 0.1f, 0});
    Seconds(4);
    EXPECT_NEAR(X(walker), -2, GameMain::HumanoidElement::ArrivalDistance);
    walker.SetDead();
    // Moved away after the death, so that a check still acting on it would leave a destination
    // behind.
    target.SetPosition({2, 0.1f, 0});
    Seconds(2);
    EXPECT_FALSE(walker.TargetPos());  // the dead follow nothing
}

TEST_F(HumanoidMovementTest, TurnsToTheWayItWalks) {
    Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Floor("Floor", -10, 10, 0),
                     R"({"name": "Walker", "template": "ElementTemplates/Woman", "position": [0, 0],
                         "overrides": {".": {"WomanElement": {"m_OffsetRotation": 30}}}})"));
    WomanElement& walker = Element<WomanElement>("Walker");
    const Engine::Transform& model = walker.m_Animator->GetTransform();
    const GameMain::PuppetRig& rig = *model.Find("Rig")->Owner().GetComponent<GameMain::PuppetRig>();
    // Gives the model's local forward direction, not an angle. Its x is the sine of the yaw: 0.5
    // for the offset of 30 degrees, and -0.5 once the walker faces left and the offset is
    // mirrored.
    auto modelYaw = [&] { return (model.LocalRotation() * Vec3{0, 0, 1}); };
    // Created facing right: the model takes the offset.
    EXPECT_NEAR(modelYaw().x, std::sin(30 * Engine::Deg2Rad), 1e-4f);
    walker.MoveTo({-3, 0.1f, 0});
    Steps(3);
    Frames(1);
    EXPECT_NEAR(walker.GetTransform().Forward().x, -1, 1e-4f);
    EXPECT_NEAR(modelYaw().x, -std::sin(30 * Engine::Deg2Rad), 1e-4f);
    EXPECT_FALSE(rig.FacesRight());
    walker.MoveTo({3, 0.1f, 0});
    Steps(3);
    Frames(1);
    EXPECT_NEAR(walker.GetTransform().Forward().x, 1, 1e-4f);
    EXPECT_TRUE(rig.FacesRight());
}

TEST_F(HumanoidMovementTest, PausedItNeitherTestsForFallsNorWalks) {
    Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Instance("Walker", "Woman", 0, 0),
                     Floor("Deep", -5, 5, -3)));
    WomanElement& walker = Element<WomanElement>("Walker");
    walker.PauseHumanoidAction();
    // An order given during the pause is kept, not refused: ResumeHumanoidAction below lets it go
    // ahead without a second MoveTo.
    walker.MoveTo({3, -2.9f, 0});
    Steps(20);
    EXPECT_FALSE(walker.IsFalling());
    EXPECT_NEAR(X(walker), 0, 1e-3f);
    EXPECT_TRUE(walker.TargetPos());
    walker.ResumeHumanoidAction();
    EXPECT_TRUE(StepUntil([&] { return walker.IsArrived(); }, 300));
    EXPECT_NEAR(X(walker), 3, GameMain::HumanoidElement::ArrivalDistance);
}

TEST_F(HumanoidMovementTest, SafePlayAnimationWaitsForTheLanding) {
    Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Instance("Walker", "Woman", 0, 2),
                     Floor("Below", -5, 5, 0)));
    WomanElement& walker = Element<WomanElement>("Walker");
    // The fall is detected in a physics step, so one has to run first: the requests must come in
    // mid-fall to be held back.
    Steps(1);
    ASSERT_TRUE(walker.IsFalling());
    walker.SafePlayAnimation("Fail02");
    walker.SafePlayAnimation("Victory");  // replaces the one not played yet
    Steps(5);
    EXPECT_EQ(walker.m_CurrentAniName, "Fall");
    EXPECT_TRUE(StepUntil([&] { return !walker.IsFalling(); }, 100));
    EXPECT_EQ(walker.m_CurrentAniName, "Victory");
    // Landing plays the held name and clears it, so a later landing has nothing left to play.
    EXPECT_TRUE(walker.SafeAniName().empty());
}

}  // namespace CharacterTest
