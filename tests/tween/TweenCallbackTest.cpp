// What a tween does with the callbacks it keeps in its pooled record: each runs once, in order, for its
// own tween; what it captured goes when the tween ends, however it ends; a reused record starts clean.
#include <memory>
#include <string>

#include "tween/TweenFixture.h"

using namespace Engine;
using Engine::Testing::TweenFixture;

namespace {

class TweenCallbackTest : public TweenFixture {
protected:
    // Longer than any short-string buffer, so a capture moved badly shows up as a bad read.
    static std::string Long(const char* word) { return std::string(40, '.') + word; }
};

// How a tween holding a capture in one of its hooks comes to an end: a move of the fixture's object, or
// a sequence whose target is another object.
struct EndCase {
    const char* name;
    bool sequence;  // the sequence ends, else the move
    void (*end)(TweenManager& tweens, TweenHandle& tween, SceneObject& target);
    int frames;  // frames played after `end`
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenCaptureTest : public TweenFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(TweenCaptureTest, CapturedStateIsFreedWhenItsTweenEnds) {
    const EndCase& c = GetParam();
    SceneObject& owner = world.CreateObject("Owner");
    auto moveState = std::make_shared<int>(0);
    auto sequenceState = std::make_shared<int>(0);
    const std::weak_ptr<int> moveWatch = moveState, sequenceWatch = sequenceState;
    TweenSequence sequence = tweens.Sequence();
    sequence.SetTarget(owner).AppendCallback([sequenceState] { ++*sequenceState; }).AppendInterval(2);
    Tween move = tweens.Move(transform, {1, 0, 0}, 1).OnComplete([moveState] { ++*moveState; });
    moveState.reset();
    sequenceState.reset();
    Play(0.1f);

    TweenHandle ended = c.sequence ? TweenHandle(sequence) : TweenHandle(move);
    TweenHandle other = c.sequence ? TweenHandle(move) : TweenHandle(sequence);
    other.Pause();  // lives on, whatever ends the other
    c.end(tweens, ended, c.sequence ? owner : object);
    Play(static_cast<float>(c.frames) * FrameTime);
    EXPECT_FALSE(ended.IsActive());
    EXPECT_TRUE((c.sequence ? sequenceWatch : moveWatch).expired());
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE((c.sequence ? moveWatch : sequenceWatch).expired()) << "the other tween lost its capture";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TweenCaptureTest,
    testing::Values(EndCase{"move_completed", false, [](TweenManager&, TweenHandle&, SceneObject&) {}, 20},
                    EndCase{"move_killed", false,
                            [](TweenManager&, TweenHandle& t, SceneObject&) { t.Kill(); }, 1},
                    EndCase{"move_killed_completing", false,
                            [](TweenManager&, TweenHandle& t, SceneObject&) { t.Kill(true); }, 1},
                    EndCase{"move_target_destroyed", false,
                            [](TweenManager&, TweenHandle&, SceneObject& o) { o.Destroy(); }, 1},
                    EndCase{"sequence_completed", true, [](TweenManager&, TweenHandle&, SceneObject&) {}, 40},
                    EndCase{"sequence_killed_by_target", true,
                            [](TweenManager& tweens, TweenHandle&, SceneObject& o) { tweens.Kill(o); }, 1},
                    EndCase{"sequence_target_destroyed", true,
                            [](TweenManager&, TweenHandle&, SceneObject& o) { o.Destroy(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenCallbackTest, CapturesStayWithTheirTweenWhileSequencesAreBuilt) {
    // Inserted out of order, so the items already in move aside for each new one.
    std::vector<std::string> said;
    auto say = [&said](std::string word) { return [&said, word] { said.push_back(word); }; };
    tweens.Sequence()
        .InsertCallback(0.6f, say(Long("late")))
        .InsertCallback(0.2f, say(Long("early")))
        .InsertCallback(0.4f, say(Long("middle")))
        .Prepend(tweens.Move(transform, {1, 0, 0}, 0.1f).OnComplete(say(Long("moved"))))
        .OnComplete([&said, last = std::make_unique<std::string>(Long("done"))] { said.push_back(*last); });
    Play(1);
    EXPECT_EQ(said, (std::vector<std::string>{Long("moved"), Long("early"), Long("middle"), Long("late"),
                                              Long("done")}));
}

TEST_F(TweenCallbackTest, EachHookRunsOnceForItsOwnTween) {
    Tween first;
    first = tweens.Move(transform, {1, 0, 0}, 0.2f)
                .SetLoops(2)
                .OnStart([&] { calls.push_back(first.IsActive() ? "start" : "start of an ended tween"); })
                .OnStepComplete([&] { calls.push_back("step"); })
                .OnComplete(
                    [&] { calls.push_back(first.IsActive() ? "complete" : "complete of an ended tween"); });
    Play(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete"}));

    // The next tween takes the freed record: none of the first one's hooks may come with it.
    calls.clear();
    const std::size_t capacity = tweens.PoolCapacity();
    Tween second;
    second = tweens.Move(transform, {2, 0, 0}, 0.2f).OnComplete([&] {
        calls.push_back(second.IsActive() && !first.IsActive() ? "second" : "wrong handle");
    });
    Play(1);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(tweens.PoolCapacity(), capacity);
}

TEST_F(TweenCallbackTest, EmptyCallablesMakeNoCall) {
    // An empty function must not throw inside the update: that would kill the tween before its end.
    void (*none)() = nullptr;
    tweens.Move(transform, {1, 0, 0}, 0.5f)
        .OnStart(std::function<void()>())
        .OnStepComplete(none)
        .OnUpdate(nullptr)
        .OnComplete([&] { calls.push_back("complete"); });
    Play(1);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(TweenCallbackTest, PropertyTweenKeepsTheCallersFunctions) {
    // Callers that hold their getter and setter as std::function hand them over whole.
    float alpha = 1;
    std::function<float()> get = [&] { return alpha; };
    std::function<void(float)> set = [&](float a) { alpha = a; };
    tweens.To<float>(object, std::move(get), std::move(set), 0, 0.5f).SetEase(Ease::Linear);
    Play(0.25f);
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0);
}

}  // namespace
