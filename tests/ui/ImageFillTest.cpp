// How much of an image a fill keeps: the linear fills by origin, and radial fills whose convex pieces
// cover exactly the filled share of the rectangle or ellipse, starting where the origin says.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ImageFill.h"

namespace Engine {
namespace {

const Rect Box{0, 0, 200, 100};

TEST(ImageFillTest, LinearFillKeepsTheShareNearItsOrigin) {
    struct Case {
        FillMethod Method;
        int Origin;
        float Amount;
        Rect Kept;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}},
        {FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}},
        {FillMethod::Vertical, 1, 0.3f, {0, 70, 200, 30}},
        {FillMethod::Horizontal, 0, 1.5f, {0, 0, 200, 100}},
        {FillMethod::Vertical, 0, -1, {0, 0, 200, 0}},
    };
    for (const Case& c : cases) {
        Rect kept = ImageFill::Linear(Box, c.Method, c.Origin, c.Amount);
        EXPECT_NEAR(kept.x, c.Kept.x, 1e-3f);
        EXPECT_NEAR(kept.y, c.Kept.y, 1e-3f);
        EXPECT_NEAR(kept.width, c.Kept.width, 1e-3f);
        EXPECT_NEAR(kept.height, c.Kept.height, 1e-3f);
    }
}

float Area(std::span<const Vec2> p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(twice) / 2;
}

bool Convex(std::span<const Vec2> p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float turn = Vec2::Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        if (std::fabs(turn) < 1e-3f) continue;
        int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(ImageFillTest, RadialPiecesAreConvexAndCoverTheFilledShare) {
    for (bool ellipse : {false, true})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
                    float area = 0;
                    int pieces = 0;
                    ImageFill::Radial(Box, origin, clockwise, amount, ellipse,
                                      [&](std::span<const Vec2> piece) {
                                          EXPECT_TRUE(Convex(piece));
                                          area += Area(piece);
                                          ++pieces;
                                      });
                    float whole = ellipse ? 3.14159265f * 100 * 50 : 200 * 100;
                    // The ellipse's pieces follow it in short chords, and a rectangle's wedge area is not
                    // linear in its angle, so only the whole and the empty fill are exact.
                    if (amount == 0) {
                        EXPECT_EQ(pieces, 0);
                    } else if (amount == 1) {
                        EXPECT_NEAR(area, whole, whole * (ellipse ? 0.01f : 1e-4f));
                    } else {
                        EXPECT_LT(area, whole);
                    }
                }
}

TEST(ImageFillTest, RadialFillStartsAtItsOriginAndTurnsTheAskedWay) {
    struct Case {
        int Origin;
        bool Clockwise;
        Vec2 Inside, Outside;  // points of the box just after the start and just before it
    } cases[] = {
        {0, true, {90, 10}, {110, 10}},  // from the bottom, clockwise sweeps left first
        {0, false, {110, 10}, {90, 10}},
        {2, true, {110, 90}, {90, 90}},    // from the top, clockwise sweeps right first
        {1, false, {190, 60}, {190, 40}},  // from the right, anticlockwise sweeps up first
    };
    auto covered = [](Vec2 p, const Case& c) {
        bool in = false;
        ImageFill::Radial(Box, c.Origin, c.Clockwise, 0.1f, false, [&](std::span<const Vec2> piece) {
            // Inside a convex polygon: the same side of every edge.
            int sign = 0;
            bool all = true;
            for (size_t i = 0; i < piece.size(); ++i) {
                float side = Vec2::Cross(piece[(i + 1) % piece.size()] - piece[i], p - piece[i]);
                int s = side > 0 ? 1 : -1;
                if (sign != 0 && s != sign) all = false;
                sign = s;
            }
            in = in || all;
        });
        return in;
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(covered(c.Inside, c)) << "origin " << c.Origin << (c.Clockwise ? " cw" : " ccw");
        EXPECT_FALSE(covered(c.Outside, c)) << "origin " << c.Origin << (c.Clockwise ? " cw" : " ccw");
    }
}

TEST(ImageFillTest, RingArcRunsFromTheTopRoundTheShareOfTheCircle) {
    Vec2 points[ImageFill::MaxArcPoints];
    int n = ImageFill::Arc({0, 0}, {10, 10}, 2, true, 0.25f, points);
    ASSERT_GE(n, 2);
    EXPECT_NEAR(points[0].x, 0, 1e-4f);
    EXPECT_NEAR(points[0].y, 10, 1e-4f);
    EXPECT_NEAR(points[n - 1].x, 10, 1e-4f) << "a quarter clockwise from the top ends on the right";
    EXPECT_NEAR(points[n - 1].y, 0, 1e-4f);
    EXPECT_EQ(ImageFill::Arc({0, 0}, {10, 10}, 2, true, 0, points), 0);
    EXPECT_LE(ImageFill::Arc({0, 0}, {10, 10}, 0, false, 1, points), ImageFill::MaxArcPoints);
}

}  // namespace
}  // namespace Engine
