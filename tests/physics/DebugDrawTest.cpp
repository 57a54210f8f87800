/*
 * Checks the physics debug drawing by counting the primitives and colours it sends to a recording
 * sink. One scene with a wall, a trigger, a rope and a ray is drawn first with drawing off, then
 * with it on.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/Rope.h"

namespace PhysicsTest {

namespace {

struct RecordingSink : IPhysicsDebugSink {
    int Segments = 0, Polygons = 0, Circles = 0;
    // Kept in the order of the calls, so the last entry tells what was drawn last.
    std::vector<Color> Colors;
    void DrawSegment(Vec2, Vec2, Color c) override { ++Segments, Colors.push_back(c); }
    void DrawPolygon(std::span<const Vec2> points, Color c) override {
        ++Polygons, Colors.push_back(c);
        // The wall is the scene's one polygon, and a box has four corners.
        EXPECT_EQ(points.size(), 4u);
    }
    void DrawCircle(Vec2, float, Color c) override { ++Circles, Colors.push_back(c); }
};

}  // namespace

using DebugDrawTest = PhysicsFixture;

TEST_F(DebugDrawTest, DrawsShapesTriggersRopesAndRaysOnlyWhenOn) {
    Box(Make("Wall", {0, 0}));
    Circle(Make("Zone", {3, 0}), 0.5f, true);
    Make("Rope", {0, 5}).AddComponent<Rope>();
    Step();
    PhysicsDebugDraw draw(physics);
    RecordingSink off;
    draw.Draw(off);
    EXPECT_EQ(off.Segments + off.Polygons + off.Circles, 0);

    // Switched on before the ray is cast, so the cast happens while drawing is active.
    draw.SetEnabled(true);
    RaycastHit hit;
    physics.Raycast({-5, 0, 0}, {1, 0, 0}, 20, hit);
    RecordingSink on;
    draw.Draw(on);
    EXPECT_EQ(on.Polygons, 1);
    int ropeLinks = static_cast<int>(physics.Ropes().front()->Links().size());
    // A rope of n links has n + 1 particles, each drawn as a circle.
    EXPECT_EQ(on.Circles, 1 + ropeLinks + 1);  // the zone and the particles
    EXPECT_EQ(on.Segments, ropeLinks + 1);     // the links and the ray
    auto count = [&](Color c) { return std::count(on.Colors.begin(), on.Colors.end(), c); };
    EXPECT_EQ(count(draw.Colors().Static), 1);
    EXPECT_EQ(count(draw.Colors().Trigger), 1);
    EXPECT_EQ(count(draw.Colors().Rope), ropeLinks);
    // The ray comes after the shapes and the rope, so its hit colour closes the list.
    EXPECT_EQ(on.Colors.back(), draw.Colors().RayHit);
}

}  // namespace PhysicsTest
