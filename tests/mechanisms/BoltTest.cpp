// Bolts through the real pointer path and physics: which drags open them, how long the slide takes, what
// a "Bolt"-tagged shape in the way does, and what an open bolt leaves behind.
#include <algorithm>
#include <cmath>

#include "engine/anim/particles/ParticleEffect.h"
#include "game/mechanisms/BoltElement.h"
#include "game/play/BaseInteractionElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::BoltElement;
using GameMain::BoltState;
using GameMain::CommonBoltElementEventArgs;

// Turns the vector counter-clockwise about the z axis, so {0, 1} turned by 90 becomes {-1, 0}.
Vec2 Turned(Vec2 v, float degrees) {
    return (Quat::FromZ(degrees) * Vec3(v)).XY();
}

// Holds two separate counts: m_Tips goes up when a pull is accepted, m_Slides when a slide is
// reported. A pull that is refused, blocked or cut short shows up as a difference between them.
class BoltRig : public MechanismRig {
protected:
    // A 3-unit bolt at the origin whose pull direction is its up axis turned by `degrees`.
    BoltElement& MakeBolt(float degrees = 0, const Json& overrides = nullptr) {
        BoltElement& bolt = *Spawn("Bolt", {0, 0}, degrees, overrides).GetComponent<BoltElement>();
        bolt.onHandleTipAction = [this](GameMain::BaseHandleElement&) { ++m_Tips; };
        Frames(1);  // its shapes join the physics world
        return bolt;
    }
    // Runs frames until `done` holds, at most `seconds`; the game time when it did, or -1.
    double RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime) && !done(); ++i) Frames(1);
        return done() ? Now() : -1;
    }
    // Pulls the bolt into a "Bolt"-tagged stop 1.25 units beyond its end; the game time it was blocked.
    double PullIntoStop(BoltElement& bolt) {
        Wall("Stop", {0, 3.5f}, {2, 0.5f});
        Tap({0, 0});
        return RunUntil([&] { return bolt.IsShaking(); }, 1);
    }
    // The angle from upright in degrees, whichever side it leans to. DeltaAngle goes the short way
    // round, so 358 counts as 2.
    static float Lean(const BoltElement& bolt) {
        return std::fabs(DeltaAngle(0, bolt.GetTransform().Rotation().ZAngle()));
    }

    EventTally<CommonBoltElementEventArgs> m_Slides{bus};
    // Summed over all the bolts a test makes.
    int m_Tips = 0;
};

struct DragCase {
    float BoltDegrees;  // the bolt's turn
    float DragDegrees;  // the drag's angle from the pull direction
    bool Opens;
};

class BoltDragTest : public BoltRig, public testing::WithParamInterface<DragCase> {};

TEST_P(BoltDragTest, OpensOnlyForDragsIntoThePullHalfPlane) {
    const DragCase c = GetParam();
    BoltElement& bolt = MakeBolt(c.BoltDegrees);
    // The drag is measured from the bolt's own pull direction: with the bolt at 30 and the drag at
    // 90, the pull points to 120 degrees from the x axis and the drag to 210.
    const Vec2 drag = Turned(bolt.BoltDirection().XY(), c.DragDegrees);
    Drag({0, 0}, drag);
    EXPECT_EQ(bolt.IsMoving(), c.Opens);
    EXPECT_EQ(m_Tips, c.Opens ? 1 : 0);
    // An accepted drag only starts the slide; the state changes when the slide ends.
    EXPECT_EQ(bolt.State(), BoltState::Close);
}

// Exactly 90 degrees either way still opens and 91 does not. The turned bolts repeat this edge
// where the rotated vectors carry rounding error, so the comparison must absorb that without
// letting in a whole degree.
INSTANTIATE_TEST_SUITE_P(Angles, BoltDragTest,
                         testing::Values(DragCase{0, 0, true}, DragCase{0, 45, true}, DragCase{0, 89, true},
                                         DragCase{0, 90, true}, DragCase{0, -90, true},
                                         DragCase{0, 91, false}, DragCase{0, -91, false},
                                         DragCase{0, 135, false}, DragCase{0, 180, false},
                                         DragCase{30, 90, true}, DragCase{30, -91, false},
                                         DragCase{90, 90, true}, DragCase{90, -90, true},
                                         DragCase{90, 91, false}, DragCase{215, -90, true},
                                         DragCase{215, 91, false}, DragCase{215, 10, true}));

TEST_F(BoltRig, ATapOpensWhateverTheTurn) {
    for (float degrees : {0.0f, 137.0f, 270.0f}) {
        BoltElement& bolt = MakeBolt(degrees);
        Tap({0, 0});
        EXPECT_TRUE(bolt.IsMoving()) << degrees;
        // Each bolt stands at the origin, so the old one has to go before the next tap, which
        // could otherwise land on it.
        world.Destroy(bolt.Owner());
        Frames(1);
    }
    EXPECT_EQ(m_Tips, 3);
}

// A custom speed above zero wins over the table's; zero or less falls back to the table. Seconds
// is 10 units over the speed that applies: 10 / 2 = 5, 10 / 5 = 2, 10 / 4 = 2.5.
struct SpeedCase {
    float Custom;
    float Table;
    float Seconds;
};

class BoltSpeedTest : public BoltRig, public testing::WithParamInterface<SpeedCase> {};

TEST_P(BoltSpeedTest, SlidesTenUnitsAtItsSpeedThenLeavesAndReportsOnce) {
    const SpeedCase c = GetParam();
    SetBoltMoveSpeed(c.Table);
    // Turned by 90 the bolt pulls towards negative x, which is why it ends at x = -10.
    BoltElement& bolt = MakeBolt(90, {{"", {{"BoltElement", {{"m_CustomMoveSpeed", c.Custom}}}}}});
    EXPECT_FLOAT_EQ(bolt.GetMoveSpeed(), c.Custom > 0 ? c.Custom : c.Table);
    Tap({0, 0});
    // Looks 0.1 s before the slide is due to end and again 0.1 s after.
    Seconds(c.Seconds - 0.1f);
    EXPECT_EQ(bolt.State(), BoltState::Close);
    EXPECT_TRUE(bolt.Owner().ActiveSelf());
    EXPECT_EQ(m_Slides.Count(), 0);
    Seconds(0.2f);
    EXPECT_EQ(bolt.State(), BoltState::Open);
    EXPECT_FALSE(bolt.Owner().ActiveSelf());
    EXPECT_NEAR(bolt.GetTransform().Position().x, -10, 1e-3f);
    ASSERT_EQ(m_Slides.Count(), 1);
    EXPECT_EQ(m_Slides.Senders[0], &bolt);
    // The opened bolt is inactive but not destroyed, so it can still be read here, yet it must
    // have left the shared handle list.
    EXPECT_TRUE(std::none_of(GameMain::BaseHandleElement::AllHandleElements().begin(),
                             GameMain::BaseHandleElement::AllHandleElements().end(),
                             [&](const auto& handle) { return handle == &bolt; }));
    // Gone from play: the pointer finds nothing where it stood or where it went.
    Tap({0, 0});
    Tap({-10, 0});
    Seconds(1);
    EXPECT_EQ(m_Tips, 1);
    EXPECT_EQ(m_Slides.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BoltSpeedTest,
                         testing::Values(SpeedCase{2, 10, 5}, SpeedCase{0, 5, 2}, SpeedCase{-1, 4, 2.5f}));

TEST_F(BoltRig, InputDuringASlideIsIgnored) {
    BoltElement& bolt = MakeBolt();
    Tap({0, 0});
    Seconds(0.2f);
    // Taken from the moving bolt, about 2 units up by now, so that the input is ignored for the
    // slide and not because it misses.
    const Vec2 at = bolt.GetTransform().Position().XY();
    Tap(at);
    Drag(at, at + Vec2{0, 1});
    EXPECT_EQ(m_Tips, 1);
    Seconds(0.9f);  // the slide still ends 1 s after the first tap
    EXPECT_EQ(bolt.State(), BoltState::Open);
}

// With no custom speed and a table speed of 0 the tap is refused before the tip callback runs, so
// no pull is counted.
TEST_F(BoltRig, WithoutAnySpeedTheBoltStaysShut) {
    SetBoltMoveSpeed(0);
    BoltElement& bolt = MakeBolt();
    Tap({0, 0});
    EXPECT_FALSE(bolt.IsMoving());
    EXPECT_EQ(m_Tips, 0);
}

TEST_F(BoltRig, ABlockedBoltShakesBackToItsOriginAndCanBePulledAgain) {
    BoltElement& bolt = MakeBolt();
    auto* sparks = bolt.Owner().GetTransform().Find("Sparks")->Owner().GetComponent<ParticleEffect>();
    const double blocked = PullIntoStop(bolt);
    ASSERT_GT(blocked, 0);
    EXPECT_GT(bolt.GetTransform().Position().y, 1);
    EXPECT_TRUE(sparks->IsAlive());

    float lean = 0;
    // The condition also samples the lean before each frame, keeping the largest one seen during
    // the bounce.
    RunUntil(
        [&] {
            lean = std::max(lean, Lean(bolt));
            return Now() >= blocked + BoltElement::BounceTime + FrameTime;
        },
        1);
    EXPECT_NEAR(bolt.GetTransform().Position().y, 0, 1e-4f);
    // Sampling once a frame can miss the peak, so the lower bound is loose; the upper one is 3
    // degrees plus rounding.
    EXPECT_GT(lean, 1.5f);
    EXPECT_LE(lean, 3.01f);
    const double idle = RunUntil([&] { return !bolt.IsShaking(); }, 1);
    // The shake outlasts the way back by 0.1 s. Both times are only seen on frame boundaries,
    // hence the tolerance in frames.
    EXPECT_NEAR(idle - blocked, BoltElement::BounceTime + 0.1, 2.5 * FrameTime);
    EXPECT_FALSE(bolt.IsMoving());
    EXPECT_NEAR(Lean(bolt), 0, 1e-3f);
    EXPECT_EQ(bolt.State(), BoltState::Close);
    EXPECT_EQ(m_Slides.Count(), 0);

    Tap({0, 0});
    EXPECT_TRUE(bolt.IsMoving());
    EXPECT_EQ(m_Tips, 2);
}

TEST_F(BoltRig, ASecondBlockDuringTheShakeIsIgnored) {
    BoltElement& bolt = MakeBolt();
    const double blocked = PullIntoStop(bolt);
    ASSERT_GT(blocked, 0);
    Seconds(0.1f);
    // Placed right on the bolt, so that they overlap while the first bounce is still running.
    Wall("Another", bolt.GetTransform().Position().XY(), {1, 1});
    // A fresh bounce would keep it shaking until 0.5 s after this one began.
    RunUntil([&] { return Now() >= blocked + 0.45; }, 1);
    EXPECT_FALSE(bolt.IsShaking());
    EXPECT_NEAR(bolt.GetTransform().Position().y, 0, 1e-4f);
}

TEST_F(BoltRig, ShapesWithoutTheBoltTagDoNotStopIt) {
    BoltElement& bolt = MakeBolt();
    Wall("Glass", {0, 3.5f}, {2, 0.5f}, "Untagged");
    Tap({0, 0});
    // The slide takes 1 s at the rig's default speed, so 1.1 s is enough only if the wall does not
    // hold the bolt up.
    Seconds(1.1f);
    EXPECT_EQ(bolt.State(), BoltState::Open);
}

TEST_F(BoltRig, ABoltDestroyedMidSlideReportsNothing) {
    BoltElement& bolt = MakeBolt();
    Tap({0, 0});
    Seconds(0.3f);
    world.Destroy(bolt.Owner());
    // Runs past the moment the slide would have ended. The tween has to end with its bolt, or it
    // would still be counted as active.
    Seconds(1);
    EXPECT_EQ(m_Slides.Count(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace MechanismTest
