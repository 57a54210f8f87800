/*
 * Checks how coroutine sequences and delayed calls advance with the world's frames. A component
 * starts a sequence, whose body runs at once up to its first wait; after that the world's
 * scheduler resumes it when a frame, a span of game time, a condition or the end of the frame is
 * reached. Sequences and calls belong to the component that started them and stop when it is
 * deactivated or destroyed. The tests step the world by a fixed Dt and compare logs or counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace Engine;

namespace {

constexpr float Dt = 1.0f / 60;

struct Host : Component {};

struct SequenceTest : testing::Test {
    // Declared before the world, so the log is still there while the world and the sequences that
    // refer to it are torn down.
    std::vector<std::string> log;
    World world;
    // Initialised from world, so it has to stay below it in the class.
    Host& host = world.CreateObject("Host").AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Dt);
    }
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitThenOneStepPerFrame) {
    // The log comes in as a parameter and not as a capture. The coroutine's frame keeps its
    // parameters, but the lambda is a temporary that is gone after this statement, so captures
    // would dangle at the first resume.
    host.StartSequence([](std::vector<std::string>& out) -> Sequence {
        out.push_back("a");
        co_await NextFrame();
        out.push_back("b");
        co_await NextFrame();
        out.push_back("c");
    }(log));
    EXPECT_THAT(log, testing::ElementsAre("a"));
    Frames(1);
    EXPECT_THAT(log, testing::ElementsAre("a", "b"));
    Frames(5);
    EXPECT_THAT(log, testing::ElementsAre("a", "b", "c"));
    EXPECT_EQ(world.GetScheduler().RunningCount(), 0);
}

// At 1/60 s per frame, 0.5 s of game time takes 30 frames, so nothing happens up to frame 29. At
// half speed the same wait takes 60 frames and ends at frame 30 + 60 = 90.
TEST_F(SequenceTest, SecondsWaitGameTime) {
    int frame = -1;
    host.StartSequence([](World& w, int& at) -> Sequence {
        co_await Seconds(0.5);
        at = static_cast<int>(w.GetTime().FrameCount);
    }(world, frame));
    Frames(29);
    EXPECT_EQ(frame, -1);
    Frames(1);
    EXPECT_EQ(frame, 30);

    frame = -1;
    world.GetTime().TimeScale = 0.5f;
    host.StartSequence([](World& w, int& at) -> Sequence {
        co_await Seconds(0.5);
        at = static_cast<int>(w.GetTime().FrameCount);
    }(world, frame));
    Frames(59);
    EXPECT_EQ(frame, -1) << "half speed takes twice the frames";
    Frames(1);
    EXPECT_EQ(frame, 90);
}

TEST_F(SequenceTest, UntilTestsFromTheNextFrame) {
    bool open = true;
    int resumed = 0;
    host.StartSequence([](bool& flag, int& count) -> Sequence {
        // The condition is already true, yet the sequence stays suspended until the next frame
        // tests it. Clearing the flag after the resume makes the second wait block until the test
        // sets it again.
        co_await Until([&flag] { return flag; });
        ++count;
        flag = false;
        co_await Until([&flag] { return flag; });
        ++count;
    }(open, resumed));
    EXPECT_EQ(resumed, 0);
    Frames(1);
    EXPECT_EQ(resumed, 1);
    Frames(3);
    EXPECT_EQ(resumed, 1);
    open = true;
    Frames(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* log = nullptr;
        void OnLateUpdate() override { log->push_back("late"); }
    };
    world.CreateObject("L").AddComponent<Late>().log = &log;
    struct Starter : Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void OnUpdate() override {
            if (done) return;
            done = true;
            // Started from within the update pass, the sequence still reaches the end of this same
            // frame, so "end" follows "late" after a single frame.
            StartSequence([](std::vector<std::string>& out) -> Sequence {
                co_await EndOfFrame();
                out.push_back("end");
            }(*log));
        }
    };
    world.CreateObject("S").AddComponent<Starter>().log = &log;
    Frames(1);
    EXPECT_THAT(log, testing::ElementsAre("late", "end"));
}

TEST_F(SequenceTest, StoppedByHandleByOwnerOrWhenTheOwnerGoes) {
    int ticks = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    // Starting counts 1 at once and two frames add 2, which gives 3. Later each start adds 1
    // before it is stopped: two starts make 5, the next makes 6 and the last 7.
    SequenceHandle h = host.StartSequence(counter(ticks));
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host.StopSequence(h);
    Frames(2);
    EXPECT_EQ(ticks, 3);

    host.StartSequence(counter(ticks));
    host.StartSequence(counter(ticks));
    host.StopAllSequences();
    Frames(1);
    EXPECT_EQ(ticks, 5);

    host.StartSequence(counter(ticks));
    // Switched off and on again between frames, so the owner is active when the scheduler next
    // runs; the sequence must have ended on deactivation and must not come back.
    host.Owner().SetActive(false);
    host.Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 6) << "deactivating the owner ends its sequences";

    host.StartSequence(counter(ticks));
    host.Owner().Destroy();
    Frames(2);
    EXPECT_EQ(ticks, 7) << "an owner asked to go stops at once, not at the end of the frame";
    EXPECT_EQ(world.GetScheduler().RunningCount(), 0);
}

// Stopping does not cut the running step short: the first increment still happens, and the
// sequence is dropped at the next wait, so the count stays at 1.
TEST_F(SequenceTest, ASequenceMayStopItselfAndItsOwner) {
    int after = 0;
    host.StartSequence([](Host& h, int& n) -> Sequence {
        co_await NextFrame();
        h.StopAllSequences();
        ++n;  // the step runs to its next wait
        co_await NextFrame();
        ++n;
    }(host, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.GetScheduler().RunningCount(), 0);
}

TEST_F(SequenceTest, NotStartedOnAnInactiveOwner) {
    host.Owner().SetActive(false);
    // The returned handle tests false, which tells the caller that no sequence is running.
    EXPECT_FALSE(host.StartSequence([]() -> Sequence { co_return; }()));
}

// Both hosts use the key "once", and both calls have to fire, so a key is looked up per owner.
// Cancelling works by the same key and must leave the host's other calls alone.
TEST_F(SequenceTest, DelayedAndRepeatedCallsAreKeyedPerOwner) {
    Host& other = world.CreateObject("Other").AddComponent<Host>();
    host.Invoke("once", 0.1, [&] { log.push_back("once"); });
    host.InvokeRepeating("tick", 0.0, 0.25, [&] { log.push_back("tick"); });
    other.Invoke("once", 0.1, [&] { log.push_back("other"); });
    host.Invoke("cancelled", 0.1, [&] { log.push_back("cancelled"); });
    host.CancelInvoke("cancelled");
    EXPECT_TRUE(host.IsInvoking("tick"));
    EXPECT_FALSE(host.IsInvoking("cancelled"));

    Frames(60);                                                // one second
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 5);  // 0, .25, .5, .75, 1.0
    EXPECT_EQ(std::count(log.begin(), log.end(), "once"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "other"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "cancelled"), 0);

    host.CancelInvoke("tick");
    other.Invoke("late", 0.1, [&] { log.push_back("late"); });
    // The owner goes before the 0.1 s have passed, while 30 frames cover 0.5 s, so the call would
    // have fired had it survived.
    other.Owner().Destroy();
    Frames(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0) << "a destroyed owner's calls die with it";
}

}  // namespace
