/*
 * Checks how a world turns real frame times into fixed physics steps and how its clocks advance.
 * Time too short for a step stays in an accumulator for the next frame, and TimeScale is applied
 * before time gets there. The expected counts correspond to a step of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace Engine;

namespace {

struct StepCase {
    const char* name;
    std::vector<float> frames;  // real seconds of each frame
    std::vector<int> steps;     // physics steps expected in each
};

class StepCountTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepCountTest, AccumulatorGivesFixedStepsPerFrame) {
    World world;
    const StepCase& c = GetParam();
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(world.StepsForFrame(c.frames[i]), c.steps[i]) << i;
}

// At 60 Hz the first frame gathers 0.0167 s, which is below one step; the second reaches 0.0333 s,
// runs one step and keeps 0.0133 s. A 0.5 s frame holds 25 steps but is capped at 5, and the next
// frame gets 1, so the excess is dropped and not carried over.
INSTANTIATE_TEST_SUITE_P(
    Frames, StepCountTest,
    testing::Values(StepCase{"sixty_hertz",
                             {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
                             {0, 1, 1, 1, 1, 1}},
                    StepCase{"exact_step", {0.02f, 0.02f}, {1, 1}},
                    StepCase{"two_and_a_half", {0.05f, 0.01f}, {2, 1}},
                    StepCase{"slow_frame_capped", {0.5f, 0.02f}, {5, 1}}, StepCase{"zero", {0}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepCountTest, TimeScaleScalesSteps) {
    World world;
    world.GetTime().TimeScale = 0.5f;
    EXPECT_EQ(world.StepsForFrame(0.04f), 1);
    world.GetTime().TimeScale = 0;
    EXPECT_EQ(world.StepsForFrame(1.0f), 0);
}

TEST(FrameTest, FixedUpdateRunsOncePerStepAndGameTimeIsScaled) {
    struct Counter : Component {
        int fixed = 0, frames = 0;
        void OnFixedUpdate() override { ++fixed; }
        void OnUpdate() override { ++frames; }
    };
    World world;
    Counter& c = world.CreateObject("C").AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(c.frames, 60);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(world.GetTime().GameTime, 1.0, 1e-6);

    // Half speed adds 0.5 s of game time, which is 25 steps on top of the 50, while RealTime still
    // gains a full second.
    world.GetTime().TimeScale = 0.5f;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(world.GetTime().GameTime, 1.5, 1e-6);
    EXPECT_NEAR(world.GetTime().RealTime, 2.0, 1e-6);
    EXPECT_EQ(c.fixed, 75);
}

}  // namespace
