// The rotary switch through the real pointer path and the level camera (which way a drag turns it, how
// long a turn takes, how many turns a swipe gives, what it carries), and the pressure plate under falling
// and leaving bodies (its flips, its notifications and its fixed delayed release).
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/mechanisms/RotarySwitchElement.h"
#include "game/mechanisms/SwitcherElement.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::RotarySwitchElement;
using GameMain::SwitcherElement;

struct TurnCase {
    Vec2 FromCentre;
    Vec2 Drag;
    float Turn;
};

class RotaryTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(RotaryTurnTest, TheCrossProductsSignPicksTheSense) {
    const TurnCase c = GetParam();
    EXPECT_EQ(RotarySwitchElement::TurnFor(c.FromCentre, c.Drag), c.Turn);
}

INSTANTIATE_TEST_SUITE_P(Drags, RotaryTurnTest,
                         testing::Values(TurnCase{{1, 0}, {0, 1}, 60},     // right of centre, up: z = -1
                                         TurnCase{{1, 0}, {0, -1}, -60},   // right of centre, down
                                         TurnCase{{0, 1}, {1, 0}, -60},    // above, to the right
                                         TurnCase{{0, 1}, {-1, 0}, 60},    // above, to the left
                                         TurnCase{{1, 0}, {3, 0}, -60}));  // straight away: z = 0

class RotaryRig : public MechanismRig {
protected:
    RotarySwitchElement& Make(const Json& overrides = nullptr) {
        RotarySwitchElement& rotary = *Spawn("RotarySwitch", {0, 0}, 0, overrides).GetComponent<RotarySwitchElement>();
        rotary.onHandleTipAction = [this](GameMain::BaseHandleElement&) { ++tips; };
        Frames(1);
        return rotary;
    }
    static float Angle(const RotarySwitchElement& rotary) { return rotary.GetTransform().Rotation().ZAngle(); }
    // A drag from right of the centre straight up: a +60 turn.
    void TurnLeft() { Drag({0.8f, -0.3f}, {0.8f, 0.3f}); }

    int tips = 0;
};

TEST_F(RotaryRig, ADragTurns60DegreesLinearlyOverHalfASecondThenIsRotated) {
    RotarySwitchElement& rotary = Make();
    // The wheel's lamp: red until the first turn has ended, green after.
    auto shown = [&](std::string_view look) { return rotary.GetTransform().Find(look)->Owner().ActiveSelf(); };
    EXPECT_TRUE(shown("Wheel/Unturned"));
    EXPECT_FALSE(shown("Wheel/Turned"));
    TurnLeft();
    EXPECT_TRUE(rotary.IsRotating());
    EXPECT_EQ(tips, 1);  // told once the turn has started
    Seconds(0.25f);
    EXPECT_NEAR(Angle(rotary), 30, 2.5f);
    EXPECT_FALSE(rotary.IsRotated());
    EXPECT_TRUE(shown("Wheel/Unturned"));
    Seconds(0.3f);
    EXPECT_NEAR(Angle(rotary), 60, 1e-3f);
    EXPECT_TRUE(rotary.IsRotated());
    EXPECT_FALSE(rotary.IsRotating());
    EXPECT_FALSE(shown("Wheel/Unturned"));
    EXPECT_TRUE(shown("Wheel/Turned"));
}

TEST_F(RotaryRig, DragsDuringATurnAreIgnored) {
    RotarySwitchElement& rotary = Make();
    TurnLeft();
    Seconds(0.2f);
    TurnLeft();
    Drag({-0.8f, 0.3f}, {-0.8f, -0.3f});
    Seconds(0.6f);
    EXPECT_NEAR(Angle(rotary), 60, 1e-3f);
    EXPECT_EQ(tips, 1);
}

TEST_F(RotaryRig, SixTurnsBringItBackAndItStaysRotated) {
    RotarySwitchElement& rotary = Make();
    for (int i = 0; i < 6; ++i) {
        TurnLeft();
        Seconds(0.55f);
    }
    EXPECT_NEAR(std::fabs(DeltaAngle(0, Angle(rotary))), 0, 1e-2f);
    EXPECT_TRUE(rotary.IsRotated());
    EXPECT_EQ(tips, 6);
}

// The swipes a player makes on a switch at the origin (its ring is 1.15 units wide), a pause longer than a
// turn after each, and the turns they give: a press turns it at most once, however long its drag goes
// on after the turn; each new press may turn it again, either way.
using RotarySwipe = SwipeCase<float>;  // ends at this angle

class RotarySwipeTest : public RotaryRig, public testing::WithParamInterface<RotarySwipe> {};

TEST_P(RotarySwipeTest, OneSwipeIsOneTurn) {
    const RotarySwipe& c = GetParam();
    RotarySwitchElement& rotary = Make();
    Play(c.Swipes, 0.6f);
    EXPECT_EQ(tips, c.Moves);
    EXPECT_NEAR(DeltaAngle(c.Ends, Angle(rotary)), 0, 1e-2f);
    EXPECT_FALSE(rotary.IsRotating());
}

// Right of the centre going up turns it +60, going down -60; over the top right to left +60.
const Swipe QuickUp{{0.8f, -0.3f}, {{{0.8f, 0.3f}}}};
const Swipe QuickDown{{0.8f, 0.3f}, {{{0.8f, -0.3f}}}};
// Two seconds up past the ring and on: the turn ends a quarter of the way.
const Swipe SlowUp{{0.8f, -0.6f}, {{{0.8f, 3}, 60, 2}}};
// The hint's swipe over the top, slowly, then back the other way without letting go.
const Swipe SlowOverTheTopAndBack{{1, 0.25f}, {{{-1, 0.25f}, 40, 1}, {{1, 0.25f}, 40, 1}}};
const Swipe TapOnTheRing{{0.8f, 0}, {}};

INSTANTIATE_TEST_SUITE_P(Gestures, RotarySwipeTest,
                         testing::Values(RotarySwipe{"QuickSwipe", {QuickUp}, 1, 60},
                                         RotarySwipe{"SlowSwipeOnPastTheTurnsEnd", {SlowUp}, 1, 60},
                                         RotarySwipe{
                                             "SlowSwipeOverTheTopAndBack", {SlowOverTheTopAndBack}, 1, 60},
                                         RotarySwipe{"TwoSwipes", {QuickUp, SlowUp}, 2, 120},
                                         RotarySwipe{"TwoSwipesOppositeWays", {SlowUp, QuickDown}, 2, 0},
                                         RotarySwipe{"Tap", {TapOnTheRing}, 0, 0}),
                         SwipeCaseName());

TEST_F(RotaryRig, WhatHangsUnderItTurnsWithItAndPushesABodyAside) {
    // An arm reaching right from the hub; a crate rests above it, 1.5 units out.
    RotarySwitchElement& rotary = Make();
    SceneObject& arm = world.CreateObject("Arm");
    arm.GetTransform().SetParent(&rotary.GetTransform(), false);
    arm.GetTransform().SetLocalPosition({1.2f, 0, 0});
    arm.AddComponent<BoxCollider>().SetSize({2.4f, 0.2f});
    SceneObject& crate = Spawn("Crate", {1.5f, 0.5f});
    Frames(2);
    TurnLeft();
    Seconds(0.55f);
    EXPECT_NEAR(arm.GetTransform().Position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(arm.GetTransform().Position().y, 1.039f, 1e-3f);
    // The rising arm swept the crate up and away.
    EXPECT_GT(Vec2::Distance(crate.GetTransform().Position().XY(), {1.5f, 0.5f}), 0.3f);
}

class SwitcherRig : public MechanismRig {
protected:
    SwitcherElement& Make(float closeDelay) {
        physics.SetGravity({0, -9.81f});
        SwitcherElement& plate =
            *Spawn("Switcher", {0, 0}, 0, {{".", {{"SwitcherElement", {{"m_CloseDelayTime", closeDelay}}}}}})
                 .GetComponent<SwitcherElement>();
        plate.OnOpen.Add(plate, [this] { ++opens; });
        plate.OnClose.Add(plate, [this] { ++closes; });
        return plate;
    }
    // A crate dropped onto the plate from just above it, left to settle.
    SceneObject& Press() {
        SceneObject& crate = Spawn("Crate", {0, 0.6f});
        Seconds(0.4f);
        return crate;
    }
    static bool Shows(const SwitcherElement& plate, const char* picture) {
        return plate.GetTransform().Find(picture)->Owner().ActiveSelf();
    }

    int opens = 0;
    int closes = 0;
};

TEST_F(SwitcherRig, APressFlipsItOpenAndALeavingReleasesItAtOnce) {
    SwitcherElement& plate = Make(0);
    EXPECT_TRUE(Shows(plate, "Close"));
    SceneObject& crate = Press();
    EXPECT_TRUE(plate.IsPressed());
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(Shows(plate, "Open"));
    EXPECT_FALSE(Shows(plate, "Close"));
    crate.SetActive(false);
    Frames(1);
    EXPECT_FALSE(plate.IsPressed());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Shows(plate, "Close"));
}

TEST_F(SwitcherRig, ADelayOf5ReleasesOneSecondAfterTheBodyLeaves) {
    SwitcherElement& plate = Make(5);
    SceneObject& crate = Press();
    crate.SetActive(false);
    Seconds(0.9f);
    EXPECT_TRUE(plate.IsPressed());
    EXPECT_EQ(closes, 0);
    Seconds(0.2f);
    EXPECT_FALSE(plate.IsPressed());
    EXPECT_EQ(closes, 1);
}

TEST_F(SwitcherRig, ABodyArrivingWithinTheDelayCancelsTheReleaseAndFlipsIt) {
    SwitcherElement& plate = Make(5);
    SceneObject& first = Press();
    first.SetActive(false);
    Seconds(0.3f);
    Press();
    // The pending release never came; the arrival sent an open notification and flipped the plate back.
    Seconds(1.5f);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(opens, 2);
    EXPECT_FALSE(plate.IsPressed());
}

}  // namespace
}  // namespace MechanismTest
