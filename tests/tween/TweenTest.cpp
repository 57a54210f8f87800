/*
 * Checks single tweens: the values they write, their delays, loops and callbacks, and how they
 * end. A test starts a tween on the fixture's transform or on a plain value, advances time with
 * Play, and reads back the value, the returned handle or what the callbacks recorded. Play
 * advances in frames of 0.05 s, which the tests that count updates rely on. Physics tweens need
 * explicit fixed steps instead. The last tests cover what callbacks may do while tweens are being
 * updated, and how ended tweens' records are reused without old handles reaching the new ones.
 */
#include "tween/TweenFixture.h"

using namespace Engine;
using Engine::Testing::TweenFixture;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveEasesOutQuadByDefaultAndEndsExactly) {
    Tween move = tweens.Move(transform, {10, 4, 0}, 1);
    Play(0.5f);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so 7.5 of 10.
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    EXPECT_TRUE(move.IsPlaying());
    Play(0.5f);
    // Compared without tolerance: the last update has to land on the target itself, not on a sum
    // of steps close to it.
    EXPECT_EQ(transform.Position(), Vec3(10, 4, 0));
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensWriteTheirOwnProperty) {
    SceneObject& child = world.CreateObject("Child", &transform);
    transform.SetPosition({5, 0, 0});
    tweens.LocalMove(child.GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.Scale(transform, 3, 1).SetEase(Ease::Linear);
    tweens.Rotate(child.GetTransform(), Quat::FromZ(90), 1);
    Play(1);
    // Read in local space because the parent stands at x 5 and is scaled to 3 meanwhile; neither
    // may disturb the child's local value.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 1, 1e-5f);
    EXPECT_NEAR(transform.LocalScale().y, 3, 1e-5f);
    EXPECT_NEAR(child.GetTransform().Rotation().ZAngle(), 90, 1e-3f);
}

TEST_F(TweenTest, RotateZTakesTheShortWayUnlessRelative) {
    transform.SetRotation(Quat::FromZ(170));
    tweens.RotateZ(transform, -170, 1).SetEase(Ease::Linear);
    Play(0.5f);
    // The short way from 170 to -170 is 20 degrees, so the middle is 180. The sign is dropped
    // because 180 and -180 are the same rotation and either may be read back.
    EXPECT_NEAR(std::fabs(transform.Rotation().ZAngle()), 180, 1e-2f);  // through 180, not through 0
    Play(0.5f);

    SceneObject& spinner = world.CreateObject("Spinner");
    // A relative turn keeps its full 270 degrees and its direction instead of being cut to the
    // short way of -90. The middle at 135 tells the two apart; the end alone would not, as 270
    // reads back as -90.
    tweens.RotateZ(spinner.GetTransform(), 270, 1).SetRelative().SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_NEAR(spinner.GetTransform().Rotation().ZAngle(), 135, 1e-2f);
    Play(0.5f);
    EXPECT_NEAR(spinner.GetTransform().Rotation().ZAngle(), -90, 1e-2f);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    transform.SetPosition({2, 0, 0});
    tweens.Move(transform, {3, 0, 0}, 1).SetRelative();
    Play(1);
    EXPECT_NEAR(X(), 5, 1e-5f);

    // From: jumps to the given value now and plays back to where it was.
    tweens.Move(transform, {0, 0, 0}, 1).SetEase(Ease::Linear).From();
    // Read before any Play, so the jump to the given value has to happen inside From and not in
    // the next frame.
    EXPECT_NEAR(X(), 0, 1e-5f);
    Play(0.5f);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    Play(0.5f);
    EXPECT_NEAR(X(), 5, 1e-5f);
}

TEST_F(TweenTest, PropertyTweenReadsItsStartThroughTheGetter) {
    float clip = 0.2f;
    tweens
        .To(
            object, [&] { return clip; }, [&](float v) { clip = v; }, 1.0f, 1)
        .SetEase(Ease::Linear);
    Play(0.5f);
    // Starts at the 0.2 the getter returns: 0.2 + 0.8 * 0.5 = 0.6. A start at 0 would give 0.5.
    EXPECT_NEAR(clip, 0.6f, 1e-3f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(clip, 1);

    Color tint = Color::White();
    tweens.To(
        object, [&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1);
    Play(1);
    EXPECT_EQ(tint, Color::Clear());
}

TEST_F(TweenTest, WholeNumberValueRollsThroughRoundedSteps) {
    std::vector<int> shown;
    tweens.Value(100, 130, 1, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Play(1);
    // One call for each 0.05 s frame of the second. The value rises by 1.5 a frame, so the tenth
    // call shows 100 + 15 = 115, and rounding must not make a later number smaller than an earlier
    // one.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[9], 115);
    EXPECT_EQ(shown.back(), 130);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    bool started = false;
    tweens.Move(transform, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    Play(0.3f);
    transform.SetPosition({4, 0, 0});  // moved by something else while the tween waits
    Play(0.2f);
    EXPECT_TRUE(started);
    // At 0.5 s the delay has just run out, so the tween has started but covered no distance. Half
    // a second later it is half way from 4 to 10, at 7.
    EXPECT_NEAR(X(), 4, 1e-3f);
    Play(0.5f);
    EXPECT_NEAR(X(), 7, 1e-3f);
}

// One row of the loop table. A negative count means endless.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at;     // seconds played
    float value;  // x at that time; the tween goes 0 -> 10 in 1 s, linear
};

class TweenLoopTest : public TweenFixture, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterLoops) {
    const LoopCase& c = GetParam();
    int steps = 0;
    tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
        ++steps;
    });
    Play(c.at);
    EXPECT_NEAR(X(), c.value, 1e-3f);
    // Each loop lasts 1 s, so a case has finished once the seconds played reach its loop count.
    // Endless cases and those stopped midway are judged by their value alone.
    if (c.loops > 0 && c.at >= c.loops) {
        EXPECT_EQ(steps, c.loops);
    }
}

// Odd yoyo loops run forwards and even ones back. At 11.25 s the twelfth loop is a quarter of the
// way back, so x is 7.5, and an even count of loops ends at the start. The last argument names
// each test case after its row.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         testing::Values(LoopCase{"restart_midway", 2, LoopType::Restart, 1.25f, 2.5f},
                                         LoopCase{"restart_end", 2, LoopType::Restart, 3, 10},
                                         LoopCase{"yoyo_back_midway", 2, LoopType::Yoyo, 1.25f, 7.5f},
                                         LoopCase{"yoyo_even_ends_at_start", 2, LoopType::Yoyo, 3, 0},
                                         LoopCase{"yoyo_odd_ends_at_end", 3, LoopType::Yoyo, 4, 10},
                                         LoopCase{"endless_restart", -1, LoopType::Restart, 10.25f, 2.5f},
                                         LoopCase{"endless_yoyo", -1, LoopType::Yoyo, 11.25f, 7.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopKeepsGoing) {
    Tween spin = tweens.Move(transform, {1, 0, 0}, 0.1f).SetLoops(-1);
    // Three hundred loops of 0.1 s, two to each frame of Play.
    Play(30);
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(TweenTest, CallbacksRunInOrderOncePerEvent) {
    int updates = 0;
    tweens.Move(transform, {1, 0, 0}, 0.5f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    Play(2);
    // The last loop reports its step too, before the completion, while the start is reported once
    // and not again for the second loop.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete"}));
    // Two loops of 0.5 s make 20 frames of 0.05 s; the second after that adds no update.
    EXPECT_EQ(updates, 20);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsCompletion) {
    bool completed = false;
    Tween move = tweens.Move(transform, {10, 0, 0}, 1).OnComplete([&] { completed = true; });
    Play(0.5f);
    const float x = X();
    EXPECT_EQ(tweens.Kill(transform), 1);
    Play(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(TweenTest, KillWithCompletingSetsTheEndAndCompletesOnce) {
    int completed = 0;
    tweens.Move(transform, {10, 0, 0}, 1).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Play(0.25f);
    // Killed while the delay is still running: the end value is set and completion runs all the
    // same. The later Play and the second Kill show that nothing is left to complete again.
    EXPECT_EQ(tweens.Kill(transform, true), 1);
    EXPECT_FLOAT_EQ(X(), 10);
    Play(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Kill(transform, true), 0);
}

TEST_F(TweenTest, KillByPropertyLeavesOtherTweensOfTheTarget) {
    Tween move = tweens.Move(transform, {10, 0, 0}, 1);
    Tween spin = tweens.RotateZ(transform, 90, 1);
    Tween other = tweens.Move(world.CreateObject("Other").GetTransform(), {1, 0, 0}, 1);
    EXPECT_EQ(tweens.Kill(transform, TweenProperty::Position), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(spin.IsActive());
    EXPECT_TRUE(other.IsActive());
    // The rotation is still running, so the transform counts as being tweened although its move is
    // gone.
    EXPECT_TRUE(tweens.IsTweening(transform));
}

TEST_F(TweenTest, KillingAComponentTargetLeavesTheTransformTweens) {
    // A bare component is enough here, since it serves just as a target distinct from the
    // transform of the same object.
    struct Owner : Component {};
    Owner& owner = object.AddComponent<Owner>();
    float value = 0;
    Tween fill = tweens.To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    Tween move = tweens.Move(transform, {1, 0, 0}, 1);
    // Matching goes by the exact target: the component and the transform share one object, yet
    // killing by one leaves the other's tweens.
    tweens.Kill(owner);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, HandleControls) {
    int completed = 0;
    Tween move = tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Play(0.5f);
    move.Pause();
    Play(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
    EXPECT_FALSE(move.IsPlaying());
    move.Play();
    move.Restart();
    // Restart writes the start value at once, with no frame in between. The 0.5 s played before
    // the pause no longer counts, so the next 0.25 s lead to 2.5.
    EXPECT_FLOAT_EQ(X(), 0);
    Play(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    move.Complete();
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    move.Kill(true);  // an ended tween's handle does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, NoAutoKillKeepsAFinishedTweenForRestart) {
    Tween move = tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Play(1.5f);
    // Without auto-kill a finished tween stays active but no longer plays, which is what lets
    // Restart run it again.
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    move.Restart();
    Play(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween move = tweens.Move(transform, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Play(1.5f);
    move.Complete();
    // An endless tween has no last loop to jump to, so completing settles the loop under way.
    EXPECT_FLOAT_EQ(X(), 0);  // the second loop runs back to the start
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, PhysicsTweensAdvanceOnlyInPhysicsSteps) {
    Tween slide = tweens.Move(transform, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Physics);
    SceneObject& other = world.CreateObject("Other");
    Tween frame = tweens.Move(other.GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    world.Frame(0.01f);  // no step yet: the frame tween moves, the physics one waits
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(other.GetTransform().Position().x, 0.01f, 1e-5f);
    world.FixedStep();
    world.FixedStep();
    // Two steps of 0.02 s each. The frame tween keeps its 0.01 here, as fixed steps do not advance
    // it.
    EXPECT_NEAR(X(), 0.04f, 1e-5f);
    EXPECT_NEAR(other.GetTransform().Position().x, 0.01f, 1e-5f);
    EXPECT_NEAR(slide.Elapsed(), 0.04f, 1e-5f);
    EXPECT_TRUE(frame.IsActive());
}

TEST_F(TweenTest, ScaledTimeStopsWithTheGameAndRealTimeDoesNot) {
    SceneObject& form = world.CreateObject("Form");
    tweens.Move(transform, {1, 0, 0}, 1).SetEase(Ease::Linear);
    // The second argument of SetUpdate selects real time, so this tween covers half its way while
    // a time scale of 0 holds the other still.
    tweens.Move(form.GetTransform(), {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Frame, true);
    world.GetTime().TimeScale = 0;
    Play(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(form.GetTransform().Position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    int callbacks = 0;
    Tween move =
        tweens.Move(transform, {10, 0, 0}, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Play(0.5f);
    // Taken before the destruction, so a callback run by Destroy itself would show up in the
    // comparison too.
    const int before = callbacks;
    object.Destroy();
    Play(1);
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ValueTweenGivenATargetDiesWithIt) {
    int updates = 0;
    SceneObject& owner = world.CreateObject("Owner");
    // A value tween has no object of its own to follow. SetTarget ties it to the owner, so its
    // setter stops being called once the owner is destroyed.
    Tween roll = tweens.Value(0.0f, 1.0f, 1, [&](float) { ++updates; }).SetTarget(owner);
    Play(0.25f);
    owner.Destroy();
    const int before = updates;
    Play(1);
    EXPECT_EQ(updates, before);
    EXPECT_FALSE(roll.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // The ladder's legs: each completion starts the next leg on the same transform.
    tweens.Move(transform, {1, 0, 0}, 0.5f).OnComplete([&] {
        tweens.Move(transform, {1, 1, 0}, 0.5f).OnComplete([&] { calls.push_back("done"); });
    });
    // Declared before it is assigned because the setter captures the variable by reference and
    // reaches the tween through it during a later update.
    Tween self;
    self = tweens.Value(0.0f, 1.0f, 1, [&](float v) {
        if (v > 0.5f) self.Kill(true);  // cannot complete itself from inside: just ends
    });
    Play(1.5f);
    EXPECT_EQ(transform.Position(), Vec3(1, 1, 0));
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, AFailingCallbackKillsOnlyItsTween) {
    // The exception must be caught within the update: one that escaped would end the test at Play,
    // and the good tween has to survive the same frames.
    Tween bad = tweens.Value(0.0f, 1.0f, 1, [](float) { throw std::runtime_error("broken setter"); });
    Tween good = tweens.Move(transform, {1, 0, 0}, 1);
    Play(0.1f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
}

TEST_F(TweenTest, RecordsAreReusedAndOldHandlesStayEnded) {
    Tween first = tweens.Move(transform, {1, 0, 0}, 0.1f);
    Play(0.2f);
    // Measured after a single short tween. A thousand more follow in rounds of 20, each round over
    // before the next begins, so the pool must get by with the records it already has.
    const std::size_t capacity = tweens.PoolCapacity();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) tweens.Value(0.0f, 1.0f, 0.1f, [](float) {});
        Play(0.2f);
    }
    EXPECT_EQ(tweens.PoolCapacity(), capacity);

    // The first tween's slot now holds another tween: the old handle must not reach it.
    Tween next = tweens.Move(transform, {2, 0, 0}, 1);
    EXPECT_FALSE(first.IsActive());
    // The stale handle has to be recognised as ended even if its record is in use again; otherwise
    // this call would kill the new move.
    first.Kill();
    EXPECT_TRUE(next.IsActive());
}

}  // namespace
