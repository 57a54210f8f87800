/*
 * Checks the animator against a small puppet whose clips are written as JSON in the test itself.
 * The fixture registers the shared clips and one controller; a test then starts a state, plays
 * frames of fixed length and compares the puppet's transforms, renderer values and heard events
 * with numbers worked out from the keys. Most tests use the animator that Puppet() creates on
 * first use, while those needing another controller or update mode add their own. Log lines are
 * captured where a refusal or a bad asset must warn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animator/AnimationFixture.h"
#include "engine/anim/animator/Animator.h"
#include "framework_scene/LogCapture.h"

using namespace Engine;
using EngineTest::AnimationFixture;

namespace {

constexpr const char* ControllerPath = "Assets/Test/Puppet.controller.json";

// Supplies the shared assets before a test body runs, so an animator added there finds its
// controller and clips at once.
class AnimatorTest : public AnimationFixture {
protected:
    AnimatorTest() {
        // A single key holds its value for the whole clip. Still keeps the body at x = 0 and Far
        // at x = 10, so during a fade from one to the other x shows the blend weight directly: 5
        // means halfway.
        AddAsset("Assets/Test/Still.clip.json", R"({
            "Duration": 1, "Curves": [{"Path": "Body", "Property": "LocalPosition.x", "Keys": [[0, 0]]}]})");
        AddAsset("Assets/Test/Far.clip.json", R"({
            "Duration": 1, "Curves": [{"Path": "Body", "Property": "LocalPosition.x", "Keys": [[0, 10]]}]})");
        // The keys run from time 0 to 1, which makes expected values easy to derive: at time t the
        // body is at x = 2t and the arm at 90t degrees. Keys are written both as pairs and as
        // objects, and both forms must load. The hat is off from 0.5 until 0.8.
        AddAsset("Assets/Test/Pose.clip.json", R"({
            "Duration": 1,
            "Curves": [
                {"Path": "Body", "Property": "LocalPosition.x", "Keys": [[0, 0], [1, 2]]},
                {"Path": "Body/Arm", "Property": "LocalRotation.z", "Keys": [{"Time": 0, "Value": 0},
                                                                          {"Time": 1, "Value": 90}]},
                {"Path": "Body", "Property": "LocalScale", "Keys": [[0, [1, 1, 1]], [1, [2, 3, 1]]]},
                {"Path": "Body", "Property": "Alpha", "Keys": [[0, 1], [1, 0]]},
                {"Path": "Body", "Property": "Material._Clip", "Interpolation": "Smooth", "Keys": [[0, 0], [1, 1]]},
                {"Path": "Hat", "Property": "Active", "Keys": [[0, true], [0.5, false], [0.8, true]]}
            ]})");
        // The events are listed out of time order on purpose; the tests expect Start, Mid, End,
        // the order of their times.
        AddAsset("Assets/Test/Beat.clip.json", R"({
            "Duration": 1,
            "Events": [{"Time": 0.5, "Name": "Mid", "Arg": "left"}, {"Time": 0, "Name": "Start"},
                       {"Time": 1, "Name": "End"}]})");
        // Idle, Far and BeatLoop leave out Loop, and the event test relies on BeatLoop repeating
        // by default. Fast plays the same clip as Pose at twice the speed, so their results can be
        // compared directly.
        AddAsset(ControllerPath, R"({
            "DefaultState": "Idle",
            "States": [
                {"Name": "Idle", "Clip": "Assets/Test/Still.clip.json"},
                {"Name": "Far", "Clip": "Assets/Test/Far.clip.json"},
                {"Name": "Pose", "Clip": "Assets/Test/Pose.clip.json", "Loop": false},
                {"Name": "Fast", "Clip": "Assets/Test/Pose.clip.json", "Loop": false, "Speed": 2},
                {"Name": "Beat", "Clip": "Assets/Test/Beat.clip.json", "Loop": false},
                {"Name": "BeatLoop", "Clip": "Assets/Test/Beat.clip.json"}
            ]})");
    }

    Animator& AddAnimator(SceneObject& object, std::string controller,
                          AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
        auto animator = std::make_unique<Animator>();
        // Controller and mode must be set before the component is added, because the controller is
        // loaded and its warnings are logged by the time AddComponent returns.
        animator->m_Controller = std::move(controller);
        animator->m_UpdateMode = mode;
        return static_cast<Animator&>(object.AddComponent(std::move(animator)));
    }
    Animator& Puppet() {
        // Created on first use, so a test that adds its own animator to the puppet and never calls
        // this has no second one writing to the same objects.
        if (!m_Animator) m_Animator = &AddAnimator(puppet, ControllerPath);
        return *m_Animator;
    }

private:
    Animator* m_Animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfItsController) {
    Animator& animator = Puppet();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.HasState("Pose"));
    EXPECT_FALSE(animator.HasState("Dead"));
}

TEST_F(AnimatorTest, CurvesDriveChildTransformsRendererAndActivation) {
    struct Row {
        float Time;
        float X, ArmAngle, ScaleY, Alpha, Clip;
        bool HatActive;
    };
    // The straight curves follow t, so 0.25 gives x = 0.5, angle 22.5, scale 1 + 2t = 1.5 and
    // alpha 0.75. The smooth curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and
    // at 0.6 it is 1.08 - 0.432 = 0.648.
    const Row rows[] = {
        {0.25f, 0.5f, 22.5f, 1.5f, 0.75f, 0.15625f, true},
        {0.6f, 1.2f, 54.0f, 2.2f, 0.4f, 0.648f, false},
        {1.0f, 2.0f, 90.0f, 3.0f, 0.0f, 1.0f, true},
        {1.5f, 2.0f, 90.0f, 3.0f, 0.0f, 1.0f, true},  // a clip that does not loop holds its end
    };
    Puppet().Play("Pose");
    float played = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Time);
        // Row times count from the start of the state, so only the difference is played: from 0.25
        // to 0.6 that is 0.35 seconds, or seven frames.
        Play(row.Time - played);
        played = row.Time;
        EXPECT_NEAR(BodyX(), row.X, 1e-4f);
        EXPECT_NEAR(arm.GetTransform().LocalRotation().ZAngle(), row.ArmAngle, 1e-3f);
        EXPECT_NEAR(body.GetTransform().LocalScale().y, row.ScaleY, 1e-4f);
        EXPECT_NEAR(BodyRenderer().GetAlpha(), row.Alpha, 1e-4f);
        EXPECT_NEAR(BodyRenderer().GetMaterialFloat("_Clip"), row.Clip, 1e-4f);
        EXPECT_EQ(hat.ActiveSelf(), row.HatActive);
    }
    // After 1.5 seconds of a one-second clip the normalized time stays at 1 and does not run on.
    EXPECT_FALSE(Puppet().IsPlaying());
    EXPECT_FLOAT_EQ(Puppet().NormalizedTime(), 1);
}

TEST_F(AnimatorTest, ColoursQuaternionsAndSteppedVectorsInterpolate) {
    // The colour goes from white to transparent red, first written as text and then as numbers.
    // The arm's first key is a plain angle and its second a quaternion for 90 degrees about z. The
    // constant curve holds its first vector until 0.5 and then jumps.
    AddAsset("Assets/Test/Mixed.clip.json", R"({"Curves": [
        {"Path": "Body", "Property": "Color", "Keys": [[0, "#FFFFFF"], [1, [1, 0, 0, 0]]]},
        {"Path": "Body/Arm", "Property": "LocalRotation", "Keys": [[0, 0], [1, [0, 0, 0.7071068, 0.7071068]]]},
        {"Path": "Hat", "Property": "LocalPosition", "Interpolation": "Constant",
         "Keys": [[0, [1, 2, 3]], [0.5, [4, 5, 6]]]}]})");
    AddAsset("Assets/Test/Mixed.controller.json",
             R"({"States": [{"Name": "Mixed", "Clip": "Assets/Test/Mixed.clip.json", "Loop": false}]})");
    struct Row {
        float Time;
        Color Tint;
        float ArmAngle;
        Vec3 Hat;
    };
    const Row rows[] = {
        {0.25f, {1, 0.75f, 0.75f, 0.75f}, 22.5f, {1, 2, 3}},
        {0.75f, {1, 0.25f, 0.25f, 0.25f}, 67.5f, {4, 5, 6}},
    };
    // The controller names no default state, so its first state starts by itself and no Play call
    // is needed.
    AddAnimator(puppet, "Assets/Test/Mixed.controller.json");
    float played = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Time);
        Play(row.Time - played);
        played = row.Time;
        const Color tint = BodyRenderer().GetColor();
        // Green and alpha both fall from 1 to 0, so a quarter of the way they are 0.75. Red stays
        // 1 and blue runs like green, so neither is compared.
        EXPECT_NEAR(tint.g, row.Tint.g, 1e-4f);
        EXPECT_NEAR(tint.a, row.Tint.a, 1e-4f);
        EXPECT_NEAR(arm.GetTransform().LocalRotation().ZAngle(), row.ArmAngle, 1e-2f);
        EXPECT_EQ(hat.GetTransform().LocalPosition(), row.Hat);
    }
}

TEST_F(AnimatorTest, StateSpeedScalesClipTime) {
    Puppet().Play("Fast");
    Play(0.25f);
    // A quarter second at speed 2 is half of the one-second clip, where x is 2 * 0.5 = 1.
    EXPECT_NEAR(Puppet().NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheShownPoseOverFixedSeconds) {
    Animator& animator = Puppet();
    Play(0.1f);
    ASSERT_TRUE(animator.CrossFade("Far", 0.5f));
    EXPECT_EQ(animator.CurrentStateName(), "Far");
    Play(0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    // Half of the 0.5 seconds has passed, so x is halfway between 0 and 10. The current state is
    // already the target while the blend still runs.
    EXPECT_NEAR(BodyX(), 5, 1e-3f);
    Play(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(BodyX(), 10, 1e-4f);
    EXPECT_EQ(animator.CrossFadeCount(), 1);
}

TEST_F(AnimatorTest, AThenBThenAGivesThreeCrossFadesEachFromWhereThePoseWas) {
    Animator& animator = Puppet();
    animator.CrossFade("Far", 0.5f);
    Play(0.25f);
    EXPECT_NEAR(BodyX(), 5, 1e-3f);
    animator.CrossFade("Idle", 0.5f);  // halfway through: blends back from 5
    Play(0.25f);
    // Half of the way from 5 back to 0 is 2.5. Had the fade started from Far's full pose at 10, x
    // would be 5 here.
    EXPECT_NEAR(BodyX(), 2.5f, 1e-3f);
    animator.CrossFade("Far", 0.5f);
    Play(0.5f);
    EXPECT_NEAR(BodyX(), 10, 1e-4f);
    EXPECT_EQ(animator.CrossFadeCount(), 3);
}

// The animator restarts a state it is asked for again; callers that must not restart it (the elements'
// PlayAnimation) ask only when the name changes.
TEST_F(AnimatorTest, CrossFadeToThePlayingStateStartsItAgain) {
    Animator& animator = Puppet();
    animator.CrossFade("Pose", 0.1f);
    Play(0.5f);
    animator.CrossFade("Pose", 0.1f);
    // The first fade took 0.1 seconds and ended long before the second call, so the transition
    // seen below belongs to the restart, as does the normalized time of 0.
    EXPECT_EQ(animator.CrossFadeCount(), 2);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
    EXPECT_TRUE(animator.IsInTransition());
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithoutBlending) {
    Animator& animator = Puppet();
    animator.CrossFade("Far", 1);
    Play(0.1f);
    // The fade to Far is a tenth done here, with x near 1. Play on the same state must drop the
    // rest of the blend and show 10 in full, and it does not count as a cross-fade.
    ASSERT_TRUE(animator.Play("Far"));
    EXPECT_FALSE(animator.IsInTransition());
    Play(0.05f);
    EXPECT_NEAR(BodyX(), 10, 1e-4f);
    EXPECT_EQ(animator.CrossFadeCount(), 1);
}

// A form drawn in the frame its entrance starts must already show the entrance's first pose.
TEST_F(AnimatorTest, PlayShowsTheFirstPoseBeforeTheNextUpdate) {
    Animator& animator = Puppet();
    Play(0.1f);
    ASSERT_TRUE(animator.Play("Far"));
    // No frame runs between Play and this check, so the pose must have been written by Play
    // itself.
    EXPECT_NEAR(BodyX(), 10, 1e-4f);
    ASSERT_TRUE(animator.CrossFade("Idle", 1));
    EXPECT_NEAR(BodyX(), 10, 1e-4f);  // a cross-fade starts from the shown pose
}

TEST_F(AnimatorTest, UnknownStateIsRefusedWithAWarningAndChangesNothing) {
    Animator& animator = Puppet();
    // Started after the animator exists, so the two lines expected below come from the two refused
    // calls alone.
    FrameworkTest::LogCapture log;
    EXPECT_FALSE(animator.Play("Dead"));
    EXPECT_FALSE(animator.CrossFade("Dead", 0.2f));
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.CrossFadeCount(), 0);
    // An assertion rather than an expectation, because the lines are indexed right after it.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("warning: "), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("'Dead'"), std::string::npos);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoWhenAFrameSkipsOverThem) {
    struct Case {
        const char* State;
        float Frame;
        float Seconds;
        std::vector<std::string> Heard;
    };
    const std::vector<std::string> once = {"Start", "Mid:left", "End"};
    // The end of one pass and the start of the next fall on the same moment, so both events are
    // heard there, in that order. Two full passes are thus followed by a third Start.
    const std::vector<std::string> twiceAndAStart = {"Start",    "Mid:left", "End",  "Start",
                                                     "Mid:left", "End",      "Start"};
    const Case cases[] = {
        {"Beat", 0.05f, 2.0f, once},
        {"Beat", 0.3f, 2.1f, once},  // frames jump over 0.5 and past the end
        {"BeatLoop", 0.05f, 2.2f, twiceAndAStart},
        {"BeatLoop", 0.7f, 2.1f, twiceAndAStart},
        {"BeatLoop", 2.5f, 2.5f, twiceAndAStart},  // one frame over two loops
    };
    Animator& animator = Puppet();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.State) + " in frames of " + std::to_string(c.Frame));
        // One animator serves each case in turn. Clearing the log and calling Play again makes a
        // case start from the beginning of its state, even when the same state was still looping.
        events.Heard.clear();
        animator.Play(c.State);
        Play(c.Seconds, c.Frame);
        EXPECT_EQ(events.Heard, c.Heard);
    }
}

TEST_F(AnimatorTest, AReceiverThatChangesTheStateEndsThePassOfTheOldOne) {
    Animator& animator = Puppet();
    events.React = [&](std::string_view name) {
        // The state is changed from inside the event callback, while the frame still has Mid and
        // End ahead of it. Both must be dropped, and Idle's clip has no events that could add to
        // the list.
        if (name == "Start") animator.Play("Idle");
    };
    animator.Play("Beat");
    Play(2, 1);  // one frame would pass all three events
    EXPECT_EQ(events.Heard, std::vector<std::string>{"Start"});
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, OnlyActiveAndEnabledReceiversHear) {
    // Both receivers sit on the same object and differ only in being enabled. A tenth of a second
    // reaches Start but not Mid at 0.5.
    auto& sleeper = puppet.AddComponent<EngineTest::EventLog>();
    sleeper.SetEnabled(false);
    Puppet().Play("Beat");
    Play(0.1f);
    EXPECT_EQ(events.Heard, std::vector<std::string>{"Start"});
    EXPECT_TRUE(sleeper.Heard.empty());
}

TEST_F(AnimatorTest, DetachedControllerLeavesThePoseFrozenUntilAttachedAgain) {
    Animator& animator = Puppet();
    animator.Play("Pose");
    Play(0.5f);
    // The test keeps the controller alive through the returned pointer, so the same one can be
    // attached again further down.
    std::shared_ptr<const AnimatorController> controller = animator.DetachController();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(animator.Controller());
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentStateName(), "");

    // Something else drives the puppet meanwhile; the animator writes nothing.
    body.GetTransform().SetLocalPosition({7, 0, 0});
    Play(0.5f);
    EXPECT_NEAR(BodyX(), 7, 1e-5f);
    // Without a controller there are no states, so even a name that was playing a moment ago is
    // refused.
    EXPECT_FALSE(animator.Play("Pose"));

    animator.AttachController(controller);
    // Attaching starts over in the default state; the Pose state that was halfway through is not
    // resumed.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(BodyX(), 7, 1e-5f);  // unchanged until the next update, so a cross-fade can start there
    animator.CrossFade("Far", 0.5f);
    Play(0.25f);
    // Halfway from 7 to 10 is 8.5. Had attaching written Idle's pose at once, the fade would have
    // started at 0 and given 5.
    EXPECT_NEAR(BodyX(), 8.5f, 1e-3f);
}

TEST_F(AnimatorTest, AttachingAnotherControllerSwapsTheStates) {
    AddAsset("Assets/Test/Skin.controller.json", R"({
        "States": [{"Name": "Wave", "Clip": "Assets/Test/Far.clip.json"}]})");
    Animator& animator = Puppet();
    animator.AttachController(AnimationAssets::LoadController("Assets/Test/Skin.controller.json"));
    EXPECT_EQ(animator.CurrentStateName(), "Wave");  // the first state when none is named default
    EXPECT_FALSE(animator.HasState("Idle"));
    // One frame is enough, as the new state's clip holds x at 10 from its start.
    Play(0.05f);
    EXPECT_NEAR(BodyX(), 10, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndPose) {
    Animator& animator = Puppet();
    animator.Play("Pose");
    Play(0.25f);
    animator.SetEnabled(false);
    Play(0.5f);
    // Still the value at 0.25 seconds, although another half second has gone by.
    EXPECT_NEAR(BodyX(), 0.5f, 1e-4f);
    animator.SetEnabled(true);
    Play(0.25f);
    // The clip goes on from 0.25 to 0.5, giving x = 1. If time had kept running while disabled,
    // the clip would be at its end with x = 2.
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, PhysicsModeAdvancesOnlyInPhysicsSteps) {
    // Added directly, because Puppet() would create an animator in the normal mode.
    Animator& animator = AddAnimator(puppet, ControllerPath, AnimatorUpdateMode::Physics);
    animator.Play("Pose");
    // A plain update must leave the clip at 0. The physics steps are then called by hand, so their
    // number is exact: three steps of time, and with x = 2t six times the step length.
    world.Update(0.05f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
    for (int i = 0; i < 3; ++i) world.FixedStep();
    EXPECT_NEAR(animator.NormalizedTime(), 3 * Time::FixedDeltaTime, 1e-5f);
    EXPECT_NEAR(BodyX(), 6 * Time::FixedDeltaTime, 1e-4f);
}

TEST_F(AnimatorTest, CurveOnAMissingChildIsLeftOutWithAWarning) {
    // The first curve names a child that does not exist. The second names the hat, which exists
    // but has no renderer to take an alpha, since the fixture gives one to the body alone. The
    // third is valid and must still work.
    AddAsset("Assets/Test/Ghost.clip.json", R"({"Curves": [
        {"Path": "Ghost", "Property": "LocalPosition.y", "Keys": [[0, 5]]},
        {"Path": "Hat", "Property": "Alpha", "Keys": [[0, 0.5]]},
        {"Path": "Body", "Property": "LocalPosition.x", "Keys": [[0, 3]]}]})");
    AddAsset("Assets/Test/Ghost.controller.json",
             R"({"States": [{"Name": "Haunt", "Clip": "Assets/Test/Ghost.clip.json"}]})");
    // Capturing starts before the animator is added, since the warnings come while it is being
    // added and not in a later frame.
    FrameworkTest::LogCapture log;
    AddAnimator(puppet, "Assets/Test/Ghost.controller.json");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'Ghost'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("renderer of 'Hat'"), std::string::npos) << lines[1];
    Play(0.05f);
    EXPECT_NEAR(BodyX(), 3, 1e-5f);
}

TEST_F(AnimatorTest, AssetThatCannotBeLoadedLeavesTheAnimatorIdleWithAWarning) {
    struct Case {
        const char* Controller;  // JSON of the controller asset; none leaves it missing
        const char* Clip;        // JSON of the clip it names
        std::vector<std::string> Warned;
    };
    // Each case breaks one thing and lists what the warning must contain, mostly the place in the
    // JSON and the reason. With keys at 0.5 and then 0.2 the place is the second key, index 1.
    // Faults in a clip also surface in the warning about the controller that uses it.
    const Case cases[] = {
        {nullptr, nullptr, {"Assets/Test/Case.controller.json", "no such asset"}},
        {R"({"States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json"}]})",
         nullptr,
         {"/States/0/Clip", "Assets/Test/Case.clip.json: no such asset"}},
        {R"({"States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json"}]})",
         R"({"Curves": [{"Property": "Wobble", "Keys": [[0, 1]]}]})",
         {"/Curves/0/Property", "'Wobble'"}},
        {R"({"States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json"}]})",
         R"({"Curves": [{"Property": "Alpha", "Keys": [[0.5, 1], [0.2, 0]]}]})",
         {"/Curves/0/Keys/1", "order"}},
        {R"({"States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json"}]})",
         R"({"Duration": 1, "Events": [{"Time": 2, "Name": "Late"}]})",
         {"/Events", "after the end"}},
        {R"({"DefaultState": "B", "States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json"}]})",
         "{}",
         {"/DefaultState", "'B'"}},
        {R"({"States": [{"Name": "A", "Clip": "Assets/Test/Case.clip.json", "Speed": -1}]})",
         "{}",
         {"/States/0/Speed"}},
        {R"({"States": []})", nullptr, {"non-empty array of states"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controller ? c.Controller : "missing controller");
        // The cases reuse the same two paths, so what was loaded for the previous one has to be
        // dropped before the new text is put in place.
        AnimationAssets::Clear();
        for (auto [path, json] : {std::pair{"Assets/Test/Case.controller.json", c.Controller},
                                  std::pair{"Assets/Test/Case.clip.json", c.Clip}})
            json ? AddAsset(path, json) : RemoveAsset(path);
        FrameworkTest::LogCapture log;
        SceneObject& object = world.CreateObject("Case");
        Animator& animator = AddAnimator(object, "Assets/Test/Case.controller.json");
        EXPECT_FALSE(animator.Controller());
        EXPECT_FALSE(animator.IsPlaying());
        // A frame is played before counting, so the single line also shows that a failed load is
        // not reported again on update. Animators of earlier cases are still in the world and must
        // stay silent as well.
        Play(0.05f);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("warning: Animation asset 'Assets/Test/Case.controller.json'"),
                  std::string::npos)
            << lines[0];
        for (const std::string& part : c.Warned)
            EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    }
}

}  // namespace
