// Parallel bolts: where the track puts the two rest points, which drags and taps send the pin to the
// other end, and how a blocked pin returns to the end it left.
#include "game/mechanisms/BoltParallelElement.h"
#include "game/play/BaseInteractionElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::BoltParallelElement;
using GameMain::BoltParallelState;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// Where its object stood when a shape first entered its trigger, before anything moved it on.
struct ContactPoint : Component {
    Vec3 At;
    bool Seen = false;
    void OnTriggerEnter(Collider&) override {
        if (!Seen) At = GetTransform().Position();
        Seen = true;
    }
};

class ParallelRig : public MechanismRig {
protected:
    // The shipped parallel bolt: a track 4 units wide, a pin 2 units high, resting at `start`.
    BoltParallelElement& MakeParallel(BoltParallelState start, Vec2 at = {}, float degrees = 0) {
        const char* end = start == BoltParallelState::Left ? "Left" : "Right";
        auto& bolt =
            *Spawn("BoltParallel", at, degrees, {{"", {{"BoltParallelElement", {{"m_State", end}}}}}})
                 .GetComponent<BoltParallelElement>();
        bolt.onHandleTipAction = [this](GameMain::BaseHandleElement&) { ++m_Tips; };
        Frames(1);
        return bolt;
    }
    Vec3 Pin(const BoltParallelElement& bolt) const {
        return bolt.BoltSpriteRenderer()->GetTransform().Position();
    }
    double RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime) && !done(); ++i) Frames(1);
        return done() ? Now() : -1;
    }

    EventTally<GameMain::CommonBoltElementEventArgs> m_Slides{bus};
    int m_Tips = 0;
};

TEST_F(ParallelRig, TheRestPointsLieShortOfTheTrackEndsWithThePinHangingBelow) {
    const Quat turn = Quat::FromZ(30);
    BoltParallelElement& bolt = MakeParallel(BoltParallelState::Left, {1, 2}, 30);
    const Vec3 centre{1, 2, -BoltParallelElement::PinDepth};
    const Vec3 half = turn * Vec3{1.78f, 0, 0};
    const Vec3 hang = turn * Vec3{0, -0.78f, 0};
    ExpectNear(bolt.BoltDirection(), half);
    ExpectNear(bolt.BoltPutOffset(), hang);
    ExpectNear(bolt.LeftTargetPosition(), centre - half + hang);
    ExpectNear(bolt.RightTargetPosition(), centre + half + hang);
    ExpectNear(Pin(bolt), bolt.LeftTargetPosition());

    BoltParallelElement& right = MakeParallel(BoltParallelState::Right, {1, 2}, 30);
    ExpectNear(Pin(right), right.RightTargetPosition());
}

TEST_F(ParallelRig, TapsSendThePinToTheOtherEndAndEachArrivalReportsOnce) {
    BoltParallelElement& bolt = MakeParallel(BoltParallelState::Left);
    const float slide = 3.56f / bolt.GetMoveSpeed();
    Tap(Pin(bolt).XY());
    EXPECT_TRUE(bolt.IsMoving());
    Seconds(slide - 0.05f);
    EXPECT_EQ(bolt.State(), BoltParallelState::Left);
    EXPECT_EQ(m_Slides.Count(), 0);
    Seconds(0.1f);
    EXPECT_EQ(bolt.State(), BoltParallelState::Right);
    ExpectNear(Pin(bolt), bolt.RightTargetPosition());
    EXPECT_EQ(m_Slides.Count(), 1);

    Tap(Pin(bolt).XY());
    Seconds(slide + 0.05f);
    EXPECT_EQ(bolt.State(), BoltParallelState::Left);
    ExpectNear(Pin(bolt), bolt.LeftTargetPosition());
    ASSERT_EQ(m_Slides.Count(), 2);
    EXPECT_EQ(m_Slides.Senders[1], &bolt);
    EXPECT_EQ(m_Tips, 2);
    EXPECT_TRUE(bolt.Owner().ActiveSelf());
}

struct ParallelDrag {
    BoltParallelState Start;
    float DragDegrees;  // from the track's right axis
    bool Moves;
};

class ParallelDragTest : public ParallelRig, public testing::WithParamInterface<ParallelDrag> {};

TEST_P(ParallelDragTest, LeftEndTakesDragsToTheRightAndTheRightEndDragsToTheLeft) {
    const ParallelDrag c = GetParam();
    BoltParallelElement& bolt = MakeParallel(c.Start, {0, 0}, 20);
    const Vec2 from = Pin(bolt).XY();
    Drag(from, from + (Quat::FromZ(20 + c.DragDegrees) * Vec3{1, 0, 0}).XY());
    EXPECT_EQ(bolt.IsMoving(), c.Moves);
    EXPECT_EQ(m_Tips, c.Moves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, ParallelDragTest,
                         testing::Values(ParallelDrag{BoltParallelState::Left, 0, true},
                                         ParallelDrag{BoltParallelState::Left, 90, true},
                                         ParallelDrag{BoltParallelState::Left, -90, true},
                                         ParallelDrag{BoltParallelState::Left, 91, false},
                                         ParallelDrag{BoltParallelState::Left, 180, false},
                                         ParallelDrag{BoltParallelState::Right, 180, true},
                                         ParallelDrag{BoltParallelState::Right, 90, true},
                                         ParallelDrag{BoltParallelState::Right, -90, true},
                                         ParallelDrag{BoltParallelState::Right, 89, false},
                                         ParallelDrag{BoltParallelState::Right, 0, false}));

// The swipes a player makes on a pin resting at the left end of a level track at the origin (its rest
// points 1.78 units either side, 0.78 below), a pause longer than a slide after each, and where the pin
// ends: a press moves it at most once, however long its drag goes on after the slide.
using ParallelSwipe = SwipeCase<BoltParallelState>;

class ParallelSwipeTest : public ParallelRig, public testing::WithParamInterface<ParallelSwipe> {};

TEST_P(ParallelSwipeTest, OneSwipeIsOneSlide) {
    const ParallelSwipe& c = GetParam();
    BoltParallelElement& bolt = MakeParallel(BoltParallelState::Left);
    Play(c.Swipes, 0.5f);
    EXPECT_EQ(m_Tips, c.Moves);
    EXPECT_EQ(m_Slides.Count(), c.Moves);
    EXPECT_EQ(bolt.State(), c.Ends);
    EXPECT_FALSE(bolt.IsMoving());
}

const Swipe QuickRight{{-1.78f, -0.78f}, {{{0, -0.78f}}}};
const Swipe QuickLeft{{1.78f, -0.78f}, {{{0, -0.78f}}}};
// Two thirds of a second to just past the right end, then the finger drifts straight up, across the track
// (which, from the right end, points the way back).
const Swipe SlowRightThenUp{{-1.78f, -0.78f}, {{{2, -0.78f}, 40, 1}, {{2, 0}, 20, 1}}};
const Swipe TapOnThePin{{-1.78f, -0.78f}, {}};

INSTANTIATE_TEST_SUITE_P(
    Gestures, ParallelSwipeTest,
    testing::Values(ParallelSwipe{"QuickSwipe", {QuickRight}, 1, BoltParallelState::Right},
                    ParallelSwipe{
                        "SlowSwipeDriftingOnPastTheEnd", {SlowRightThenUp}, 1, BoltParallelState::Right},
                    ParallelSwipe{"TwoSwipes", {SlowRightThenUp, QuickLeft}, 2, BoltParallelState::Left},
                    ParallelSwipe{"Tap", {TapOnThePin}, 1, BoltParallelState::Right}),
    SwipeCaseName());

TEST_F(ParallelRig, InputDuringASlideIsIgnored) {
    BoltParallelElement& bolt = MakeParallel(BoltParallelState::Left);
    Tap(Pin(bolt).XY());
    Seconds(0.1f);
    Tap(Pin(bolt).XY());
    Drag(Pin(bolt).XY(), Pin(bolt).XY() - Vec2{1, 0});
    EXPECT_EQ(m_Tips, 1);
    Seconds(0.4f);
    EXPECT_EQ(bolt.State(), BoltParallelState::Right);
    EXPECT_EQ(m_Slides.Count(), 1);
}

TEST_F(ParallelRig, APinBlockedOnItsWayReturnsToTheEndItLeftAtSlideSpeed) {
    BoltParallelElement& bolt = MakeParallel(BoltParallelState::Right);
    // Its trigger meets the stop's edge as the pin passes the track's middle.
    Wall("Stop", {-0.45f, -0.78f}, {0.5f, 0.5f});
    auto& probe = bolt.BoltSpriteRenderer()->Owner().AddComponent<ContactPoint>();
    Tap(Pin(bolt).XY());
    const double blocked = RunUntil([&] { return bolt.IsShaking(); }, 1);
    ASSERT_GT(blocked, 0);
    const float way = Vec3::Distance(probe.At, bolt.RightTargetPosition());
    EXPECT_NEAR(way, 1.78f, 0.25f);
    const double idle = RunUntil([&] { return !bolt.IsShaking(); }, 2);
    EXPECT_NEAR(idle - blocked, way / bolt.GetMoveSpeed() + 0.1f, 2.5 * FrameTime);
    ExpectNear(Pin(bolt), bolt.RightTargetPosition());
    EXPECT_NEAR(DeltaAngle(0, bolt.BoltSpriteRenderer()->GetTransform().Rotation().ZAngle()), 0, 1e-3f);
    EXPECT_FALSE(bolt.IsMoving());
    EXPECT_EQ(bolt.State(), BoltParallelState::Right);
    EXPECT_EQ(m_Slides.Count(), 0);
}

}  // namespace
}  // namespace MechanismTest
