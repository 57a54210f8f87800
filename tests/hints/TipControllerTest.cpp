// The hint player in a small level: when each step shows after its pause, what working the right or a
// wrong handle does, where the hand swipes for bolts, parallel bolts, ropes and rotary switches, the
// highlight's blinking, and that nothing of it outlives the level.
#include <cmath>
#include <vector>

#include "game/hints/HintComponents.h"
#include "game/hints/TipController.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/RopeElement.h"
#include "game/mechanisms/RopeHandleElement.h"
#include "game/mechanisms/RotarySwitchElement.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::BoltElement;
using GameMain::BoltParallelElement;
using GameMain::TipController;

// Plays hints over small levels and checks their timing, their gestures and what is cleaned up.
// Load builds a level, StartTip begins the first pause, and UntilShown steps frames until a
// gesture appears; tapping or dragging a handle then moves CurrentIndex on, or sets it to -1 when
// the handle is the wrong one. Scenes load under number 1 and the controller is reached through
// its single Instance, so a test that loads again destroys the scene first. This helper compares x
// and y and leaves out depth, which the hand and highlight set for themselves.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class HintRig : public MechanismRig {
protected:
    HintRig() { GameMain::RegisterHintComponents(types); }

    // A level of bolts "Bolt0".."Bolt<n-1>" standing in a row (each turned by `degrees`, `length` long),
    // a parallel bolt "Parallel" below them and the hint player with this solution and these pauses.
    TipController& Load(int bolts, const Json& solution, const Json& intervals, float length = 3,
                        float degrees = 0, const char* parallelEnd = "Left") {
        Json objects = Json::array();
        // Bolts stand 3 units apart from x = -3, so Bolt0, Bolt1 and Bolt2 are at -3, 0 and 3. The
        // length goes to the pin's picture through an override, as the highlight is measured
        // against it.
        for (int i = 0; i < bolts; ++i)
            objects.push_back({{"template", "ElementTemplates/Bolt"},
                               {"name", "Bolt" + std::to_string(i)},
                               {"position", {-3 + 3 * i, 2}},
                               {"rotation", degrees},
                               {"overrides", {{"Pin", {{"ShapeRenderer", {{"m_Size", {0.36, length}}}}}}}}});
        // The parallel bolt is present even when no step names it, and even when there are no
        // ordinary bolts. Its starting end comes from parallelEnd.
        objects.push_back({{"template", "ElementTemplates/BoltParallel"},
                           {"name", "Parallel"},
                           {"position", {0, -4}},
                           {"overrides", {{"", {{"BoltParallelElement", {{"m_State", parallelEnd}}}}}}}});
        objects.push_back(
            {{"template", "ElementTemplates/TipController"},
             {"overrides",
              {{"", {{"TipController", {{"m_HandleElements", solution}, {"m_TipIntervals", intervals}}}}}}}});
        loader.LoadScene({{"objects", objects}}, "Level.json", 1);
        Frames(1);
        return *TipController::Instance();
    }
    BoltElement& Bolt(int i) {
        return *world.FindRoot("Bolt" + std::to_string(i))->GetComponent<BoltElement>();
    }
    BoltParallelElement& Parallel() {
        return *world.FindRoot("Parallel")->GetComponent<BoltParallelElement>();
    }
    // Works bolt i with a tap where it stands.
    void Work(int i) { Tap(Bolt(i).GetTransform().Position().XY()); }
    Transform& Hand(TipController& tip) { return *tip.m_TipHand; }
    ShapeRenderer& Highlight(TipController& tip) { return *tip.m_BoltTipSpriteRenderer; }
    bool HandShown(TipController& tip) { return Hand(tip).Owner().ActiveSelf(); }
    // Runs frames until the hint shows a gesture (at most `seconds`); the game time it began, or -1. The
    // hand itself appears with the gesture's first tween update, in the next frame.
    double UntilShown(TipController& tip, float seconds = 5) {
        // A gesture already showing ends the loop at once, so callers that wait for the next step
        // must first have worked the current handle, which clears it. The time is that of the
        // frame in which the gesture was found.
        for (int i = 0; i < static_cast<int>(seconds / FrameTime) && !tip.ShownGesture(); ++i) Frames(1);
        return tip.ShownGesture() ? Now() : -1;
    }
    // Returns when the gesture began, not when the hand appeared, so pauses can still be measured
    // from it after the extra frame.
    double UntilHandShown(TipController& tip) {
        const double shown = UntilShown(tip);
        Frames(1);
        return shown;
    }
};

TEST_F(HintRig, OnCreationNothingIsShownAndNoStepIsExpected) {
    TipController& tip = Load(1, {"Bolt0"}, Json::array());
    EXPECT_EQ(tip.CurrentIndex(), -1);
    EXPECT_FALSE(HandShown(tip));
    EXPECT_FALSE(Highlight(tip).Owner().ActiveSelf());
    Seconds(2);
    EXPECT_FALSE(tip.ShownGesture());
}

TEST_F(HintRig, EachStepShowsAfterItsOwnPauseOrTheDefault) {
    // A pause of 0 means the default one, so the three steps cover an own pause, the default and
    // another own pause.
    TipController& tip = Load(3, {"Bolt0", "Bolt1", "Bolt2"}, {1.0, 0, 2.0});
    tip.StartTip();
    const double started = Now();
    // Time moves in whole frames, so a pause may be noticed up to a frame late; a frame and a half
    // allows for that and for rounding.
    EXPECT_NEAR(UntilHandShown(tip) - started, 1.0, 1.5 * FrameTime);
    EXPECT_EQ(tip.ShownGesture()->Step, 0);
    EXPECT_TRUE(HandShown(tip));

    Work(0);
    // The next pause is counted from the moment the handle is worked, not from when its hint was
    // shown.
    const double worked0 = Now();
    EXPECT_EQ(tip.CurrentIndex(), 1);
    EXPECT_FALSE(HandShown(tip));
    EXPECT_FALSE(tip.ShownGesture());
    EXPECT_NEAR(UntilShown(tip) - worked0, TipController::DefaultInterval, 1.5 * FrameTime);
    EXPECT_EQ(tip.ShownGesture()->Handle, &Bolt(1));

    Work(1);
    const double worked1 = Now();
    EXPECT_NEAR(UntilShown(tip) - worked1, 2.0, 1.5 * FrameTime);
    EXPECT_EQ(tip.ShownGesture()->Step, 2);

    Work(2);
    // After the last step the index stands one past the end, at 3. That is a finished hint, unlike
    // the -1 of one that was broken off.
    EXPECT_EQ(tip.CurrentIndex(), 3);
    Seconds(2);
    EXPECT_FALSE(tip.ShownGesture());
    EXPECT_FALSE(HandShown(tip));
}

TEST_F(HintRig, WorkingAWrongHandleEndsTheHintForTheLevelRun) {
    TipController& tip = Load(3, {"Bolt0", "Bolt1", "Bolt2"}, Json::array());
    tip.StartTip();
    ASSERT_GT(UntilShown(tip), 0);
    // Step 0 expects Bolt0, so working Bolt1 breaks off the hint. Working Bolt0 afterwards must
    // not take it up again.
    Work(1);
    EXPECT_EQ(tip.CurrentIndex(), -1);
    EXPECT_FALSE(HandShown(tip));
    Work(0);
    Seconds(3);
    EXPECT_EQ(tip.CurrentIndex(), -1);
    EXPECT_FALSE(tip.ShownGesture());
    EXPECT_FALSE(HandShown(tip));
}

TEST_F(HintRig, AWrongHandleDuringThePauseAlsoEndsItAndThePendingStepShowsNothing) {
    TipController& tip = Load(2, {"Bolt0", "Bolt1"}, {1.0});
    tip.StartTip();
    Seconds(0.3f);
    Work(1);
    // Together with the 0.3 s before the tap this makes 1.8 s, well past the 1 s at which the
    // pending step would have shown.
    Seconds(1.5f);
    EXPECT_EQ(tip.CurrentIndex(), -1);
    EXPECT_FALSE(tip.ShownGesture());
}

TEST_F(HintRig, TheRightHandleDuringThePauseMovesOnAtOnce) {
    TipController& tip = Load(2, {"Bolt0", "Bolt1"}, {1.0, 1.5});
    tip.StartTip();
    Seconds(0.3f);
    Work(0);
    const double worked = Now();
    EXPECT_EQ(tip.CurrentIndex(), 1);
    // The first pause has to be cancelled, not just followed by a new one: left running, it would
    // end 0.7 s after the tap instead of 1.5 s.
    EXPECT_NEAR(UntilShown(tip) - worked, 1.5, 1.5 * FrameTime);
    EXPECT_EQ(tip.ShownGesture()->Step, 1);
}

TEST_F(HintRig, HandlesSwitchedOnAfterTheStartDoNotReport) {
    TipController& tip = Load(2, {"Bolt0", "Bolt1"}, Json::array());
    // StartTip hooks the handles that are active when it is called. Bolt1 is off at that moment
    // and gets no callback, though it is switched on right after.
    Bolt(1).Owner().SetActive(false);
    tip.StartTip();
    Bolt(1).Owner().SetActive(true);
    EXPECT_TRUE(Bolt(0).onHandleTipAction);
    EXPECT_FALSE(Bolt(1).onHandleTipAction);
}

// Swipe is the length of the hand's path: the bolt's own length up to 2 units, so a bolt of 1
// gives 1 and one of 5 gives 2.
struct SwipeCase {
    float Length;
    float Swipe;
};

class BoltSwipeTest : public HintRig, public testing::WithParamInterface<SwipeCase> {};

TEST_P(BoltSwipeTest, TheHandSwipesAlongThePullThroughTheBoltsCentreAndTheHighlightCoversIt) {
    TipController& tip = Load(1, {"Bolt0"}, Json::array(), GetParam().Length, 30);
    tip.StartTip();
    ASSERT_GT(UntilHandShown(tip), 0);
    const BoltElement& bolt = Bolt(0);
    // The swipe is centred on the bolt, so each end lies half its length from the centre along the
    // pull. The 30 degree turn shows that the bolt's direction is followed and not the world's
    // axes.
    const Vec3 half = bolt.BoltDirection() * (GetParam().Swipe / 2);
    const GameMain::TipGesture& shown = *tip.ShownGesture();
    ExpectNear(shown.Start, bolt.OriginPosition() - half);
    ExpectNear(shown.End, bolt.OriginPosition() + half);
    EXPECT_NEAR(Hand(tip).Position().z, -2, 1e-6f);  // the hand keeps its own depth

    ShapeRenderer& highlight = Highlight(tip);
    const Transform& picture = bolt.SpriteRenderer()->GetTransform();
    EXPECT_TRUE(highlight.Owner().ActiveSelf());
    ExpectNear(highlight.GetTransform().Position(), picture.Position());
    // The tiny depth offset keeps the highlight from sharing a plane with the bolt's picture.
    // ExpectNear leaves depth out, so it is checked here with a tolerance far below the offset
    // itself.
    EXPECT_NEAR(highlight.GetTransform().Position().z, picture.Position().z + 0.00001f, 1e-7f);
    EXPECT_NEAR(highlight.GetTransform().Rotation().ZAngle(), picture.Rotation().ZAngle(), 1e-3f);
    // Twice the pin's width of 0.36 set in Load.
    EXPECT_FLOAT_EQ(highlight.Size().x, 0.72f);
    EXPECT_FLOAT_EQ(highlight.Size().y, GetParam().Length + TipController::HighlightExtraHeight);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BoltSwipeTest,
                         testing::Values(SwipeCase{1, 1}, SwipeCase{5, 2}, SwipeCase{2, 2}));

TEST_F(HintRig, AParallelBoltsSwipeRunsAlongTheTrackTowardsTheOtherEnd) {
    for (const char* end : {"Left", "Right"}) {
        TipController& tip = Load(0, {"Parallel"}, Json::array(), 3, 0, end);
        tip.StartTip();
        ASSERT_GT(UntilShown(tip), 0);
        const BoltParallelElement& bolt = Parallel();
        // The target positions include the offset of a bolt put in place; taking it off gives the
        // ends of the track on which the swipe is expected.
        const Vec3 left = bolt.LeftTargetPosition() - bolt.BoltPutOffset();
        const Vec3 right = bolt.RightTargetPosition() - bolt.BoltPutOffset();
        const bool atLeft = std::string(end) == "Left";
        ExpectNear(tip.ShownGesture()->Start, atLeft ? left : right);
        ExpectNear(tip.ShownGesture()->End, atLeft ? right : left);
        // The length given to Load shapes the ordinary bolts and not this one, so the highlight is
        // measured from 2 and not from 3.
        EXPECT_FLOAT_EQ(Highlight(tip).Size().y, 2 + TipController::HighlightExtraHeight);
        // The next round loads under the same scene number, so this level and its controller must
        // be gone first.
        world.DestroyScene(1);
        Frames(1);
    }
}

TEST_F(HintRig, TheGestureLoopsTheHandAcrossAndBlinksTheHighlightTwicePerCycle) {
    TipController& tip = Load(1, {"Bolt0"}, Json::array());
    std::vector<double> told;
    // Set before StartTip so that the first showing is caught. The list then proves it was told
    // once, with the time at which the gesture was found.
    tip.onTipShown = [&](const GameMain::TipGesture& gesture) { told.push_back(gesture.ShownAt); };
    tip.StartTip();
    const double shown = UntilShown(tip);
    ASSERT_GT(shown, 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_DOUBLE_EQ(told[0], shown);
    const GameMain::TipGesture gesture = *tip.ShownGesture();
    const float length = Vec3::Distance(gesture.Start, gesture.End);

    int blinks = 0;
    bool dark = false;
    float farthest = 0;
    bool hiddenAtHandsEnd = false;
    // Covers one cycle of 1.5 s. Stopping half a frame early keeps rounding in the added-up time
    // from running an extra frame into the next cycle.
    for (double t = 0; t < 1.5 - FrameTime / 2; t += FrameTime) {
        Frames(1);
        const float alpha = Highlight(tip).GetAlpha();
        if (alpha < 0.05f && !dark) ++blinks;
        // Two thresholds keep one fade from counting twice: the highlight turns dark below 0.05,
        // counts as lit again above 0.5, and in between keeps its last state.
        dark = alpha < 0.05f ? true : alpha > 0.5f ? false : dark;
        // The gesture's start is given the hand's depth of -2, so the distance measures movement
        // along the swipe alone.
        if (HandShown(tip))
            farthest = std::max(farthest, Vec3::Distance(Hand(tip).Position(), Vec3(gesture.Start.XY(), -2)));
        else if (t > 1.0 && t < 1.4)
            hiddenAtHandsEnd = true;
    }
    EXPECT_EQ(blinks, 2);
    EXPECT_GT(farthest, 0.9f * length);
    EXPECT_TRUE(hiddenAtHandsEnd);
    Seconds(0.1f);  // the next cycle begins from the start again
    EXPECT_TRUE(HandShown(tip));
    EXPECT_LT(Vec3::Distance(Hand(tip).Position(), Vec3(gesture.Start.XY(), -2)), 0.5f * length);
}

TEST_F(HintRig, TheShownGestureDoneThroughThePointerWorksTheHandleAndMovesOn) {
    TipController& tip = Load(1, {"Parallel", "Bolt0"}, Json::array());
    tip.StartTip();
    for (int step = 0; step < 2; ++step) {
        ASSERT_GT(UntilShown(tip), 0) << step;
        // Copied, because the drag works the handle and the controller then drops the gesture it
        // was showing.
        const GameMain::TipGesture gesture = *tip.ShownGesture();
        Drag(gesture.Start.XY(), gesture.End.XY());
        EXPECT_EQ(tip.CurrentIndex(), step + 1);
    }
    // The index moves on as soon as the drag is made, but the bolts need time to travel before
    // their end states can be read.
    Seconds(1.2f);
    EXPECT_EQ(Parallel().State(), GameMain::BoltParallelState::Right);
    EXPECT_EQ(Bolt(0).State(), GameMain::BoltState::Open);
}

TEST_F(HintRig, LeavingTheLevelLeavesNoTimerOrTweenBehind) {
    // Leaves the level once during the pause, when a timer is pending, and once with the gesture
    // showing, when tweens are running.
    for (bool waiting : {true, false}) {
        TipController& tip = Load(1, {"Bolt0"}, Json::array());
        tip.StartTip();
        if (!waiting) {
            ASSERT_GT(UntilShown(tip), 0);
        }
        // Makes sure there is something to clean up, or the zero expected after the scene is
        // destroyed would prove nothing.
        EXPECT_GT(tweens.ActiveCount() + (tip.IsInvoking("ShowTip") ? 1 : 0), 0);
        world.DestroyScene(1);
        Frames(1);
        EXPECT_EQ(tweens.ActiveCount(), 0) << waiting;
        EXPECT_FALSE(TipController::Instance());
        // Runs on past the pause, so that a timer left behind would fire here with its controller
        // already gone.
        Seconds(1);
    }
}

}  // namespace
}  // namespace MechanismTest

namespace MechanismTest {
namespace {

// A rope (to a crate) and a rotary switch with a hint player over them; the steps are the rope's handle
// ("Cut") and the switch ("Turn") with the switch's extra.
class SwitchHintRig : public HintRig {
protected:
    // The crate hangs straight below the rope's anchor, both at x = -2, and the switch stands
    // apart at x = 2, so a swipe over one does not touch the other. The extras are a list read by
    // step.
    TipController& LoadSwitches(const Json& solution, const Json& extras) {
        Json objects = {
            {{"template", "ElementTemplates/Crate"}, {"name", "Load"}, {"position", {-2, 1}}},
            {{"template", "ElementTemplates/Rope"},
             {"name", "Rope"},
             {"overrides", {{".", {{"RopeElement", {{"m_HangElement", "Load"}}}}}, {"Anchor", {{"position", {-2, 3}}}}}}},
            {{"template", "ElementTemplates/RotarySwitch"}, {"name", "Turn"}, {"position", {2, 0}}},
            {{"template", "ElementTemplates/TipController"},
             {"overrides",
              {{"", {{"TipController", {{"m_HandleElements", solution}, {"m_TipEtras", extras}}}}}}}}};
        loader.LoadScene({{"objects", objects}}, "Level.json", 1);
        Frames(3);
        return *TipController::Instance();
    }
    GameMain::RopeElement& Rope() { return *world.FindRoot("Rope")->GetComponent<GameMain::RopeElement>(); }
    GameMain::RotarySwitchElement& Turn() {
        return *world.FindRoot("Turn")->GetComponent<GameMain::RotarySwitchElement>();
    }
};

TEST_F(SwitchHintRig, ARopeStepSwipesTwoUnitsAcrossTheRopeThroughItsVolumeAndTheSwipeCutsIt) {
    // The step names the rope's child by path, since the handle sits on the volume and not on the
    // rope's root.
    TipController& tip = LoadSwitches({"Rope/Volume"}, Json::array());
    tip.StartTip();
    ASSERT_GT(UntilShown(tip), 0);
    const GameMain::TipGesture gesture = *tip.ShownGesture();
    const Vec3 middle = Rope().TriggerTransform()->Position();
    ExpectNear((gesture.Start + gesture.End) * 0.5f, middle);
    EXPECT_NEAR(Vec3::Distance(gesture.Start, gesture.End), 2, 1e-4f);
    // A zero dot product means the swipe is square to the rope, so it crosses the rope instead of
    // running along it.
    EXPECT_NEAR(Vec2::Dot((gesture.End - gesture.Start).XY(), Rope().RopeDirection()), 0, 1e-4f);
    Drag(gesture.Start.XY(), gesture.End.XY());
    EXPECT_EQ(Rope().Stage(), GameMain::RopeStage::Cut);
    EXPECT_EQ(tip.CurrentIndex(), 1);
    // A rope already cut has no gesture left to show.
    const auto& handle = *Rope().m_Trigger->GetComponent<GameMain::RopeHandleElement>();
    EXPECT_FALSE(TipController::GestureOf(handle));
}

TEST_F(SwitchHintRig, ARotaryStepSwipesPastItsTopLeftToRightForExtra1ElseRightToLeft) {
    TipController& tip = LoadSwitches({"Turn", "Turn", "Turn"}, {1, 0});
    tip.StartTip();
    // The swipe passes 0.25 above the switch's position, here at (2, 0.25). The offset does not
    // turn with the switch, so the same point serves for each of the three steps.
    const Vec3 c = Turn().GetTransform().Position() + Vec3{0, 0.25f, 0};
    const float turns[] = {-60, 60, 60};  // clockwise from the left, then anticlockwise (the short list: 0)
    float angle = 0;
    for (int step = 0; step < 3; ++step) {
        ASSERT_GT(UntilShown(tip), 0) << step;
        const GameMain::TipGesture gesture = *tip.ShownGesture();
        // Extra 1 starts on the left, from x = 1 to x = 3, which is clockwise when passing above
        // the pivot; the other steps run from 3 back to 1.
        const float side = step == 0 ? -1.0f : 1.0f;
        ExpectNear(gesture.Start, c + Vec3{side, 0, 0});
        ExpectNear(gesture.End, c - Vec3{side, 0, 0});
        Drag(gesture.Start.XY(), gesture.End.XY());
        // Lets the turn finish before its angle is read and the next step is awaited.
        Seconds(0.6f);
        angle += turns[step];
        // The expected angles are -60, 0 and 60. DeltaAngle compares them around the circle, so a
        // reading of 300 also counts as -60.
        EXPECT_NEAR(DeltaAngle(angle, Turn().GetTransform().Rotation().ZAngle()), 0, 1e-2f) << step;
    }
    EXPECT_EQ(tip.CurrentIndex(), 3);
}

}  // namespace
}  // namespace MechanismTest
