/*
 * Checks the easing curves as plain functions of time. One test runs for each listed curve and
 * compares both ends, the halfway value and inputs outside 0..1; another ties three in-out curves
 * to their in curves.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween/Ease.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    float half;  // value at t = 0.5
};

class EaseValueTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, StartsAtZeroEndsAtOneAndPassesHalfway) {
    const EaseCase& c = GetParam();
    // Practically exact at 0, so an exponential curve of the form 2^(10t - 10) needs its start
    // pinned: it would give about 0.001 there.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.5f), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::InSine, "InSine", 0.29289f},
        EaseCase{Ease::OutSine, "OutSine", 0.70711f}, EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
        EaseCase{Ease::InQuad, "InQuad", 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
        EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f}, EaseCase{Ease::InCubic, "InCubic", 0.125f},
        EaseCase{Ease::OutCubic, "OutCubic", 0.875f}, EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f},
        EaseCase{Ease::InQuart, "InQuart", 0.0625f}, EaseCase{Ease::OutQuart, "OutQuart", 0.9375f},
        EaseCase{Ease::InOutQuart, "InOutQuart", 0.5f}, EaseCase{Ease::InQuint, "InQuint", 0.03125f},
        EaseCase{Ease::OutQuint, "OutQuint", 0.96875f}, EaseCase{Ease::InOutQuint, "InOutQuint", 0.5f},
        EaseCase{Ease::InExpo, "InExpo", 0.03125f}, EaseCase{Ease::OutExpo, "OutExpo", 0.96875f},
        EaseCase{Ease::InOutExpo, "InOutExpo", 0.5f}, EaseCase{Ease::InCirc, "InCirc", 0.13397f},
        EaseCase{Ease::OutCirc, "OutCirc", 0.86603f}, EaseCase{Ease::InOutCirc, "InOutCirc", 0.5f},
        EaseCase{Ease::InBack, "InBack", -0.087698f}, EaseCase{Ease::OutBack, "OutBack", 1.087698f},
        EaseCase{Ease::InOutBack, "InOutBack", 0.5f}, EaseCase{Ease::InElastic, "InElastic", -0.015625f},
        EaseCase{Ease::OutElastic, "OutElastic", 1.015625f},
        EaseCase{Ease::InOutElastic, "InOutElastic", 0.5f}, EaseCase{Ease::InBounce, "InBounce", 0.234375f},
        EaseCase{Ease::OutBounce, "OutBounce", 0.765625f}, EaseCase{Ease::InOutBounce, "InOutBounce", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0.2 the in-out curve has got as far as the in curve at 0.4: for Quad, 0.4 squared is 0.16,
// and half of that is 0.08.
TEST(EaseTest, InOutCurvesAreHalvesOfTheirInCurve) {
    // The first half of in-out is the in curve squeezed into half the time and half the height.
    for (auto [in, inOut] :
         {std::pair{Ease::InQuad, Ease::InOutQuad}, std::pair{Ease::InBack, Ease::InOutBack},
          std::pair{Ease::InBounce, Ease::InOutBounce}})
        EXPECT_NEAR(EaseValue(inOut, 0.2f), EaseValue(in, 0.4f) / 2, 1e-5f);
}

}  // namespace
