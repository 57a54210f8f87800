/*
 * Checks how collider shapes behave in a running simulation: concave outlines, edge chains with
 * one or two sides, static shapes moved by code, and a trigger turned solid. Each test builds its
 * objects, steps the world and then looks at positions, point queries or the contact log. Gravity
 * is on, so a body that nothing holds gives itself away by falling.
 */
#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace PhysicsTest {

namespace {

struct ShapeTest : PhysicsFixture {
    ShapeTest() { physics.SetGravity({0, -10}); }
};

}  // namespace

TEST_F(ShapeTest, AConcavePolygonKeepsItsNotchOpen) {
    SceneObject& l = Make("L", {0, 0});
    // An L: the square (1..2, 1..2) is cut out; the points run clockwise.
    l.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    Step();
    auto& polygon = *l.GetComponent<PolygonCollider>();
    EXPECT_TRUE(polygon.OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(polygon.OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(polygon.OverlapPoint({1.5f, 1.5f}));
    RaycastHit hit;
    // The ray drops into the notch at x 1.5 and must reach the foot of the L at y 1. A convex hull
    // around the same points would stop it at 1.5.
    ASSERT_TRUE(physics.Raycast({1.5f, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.Point.y, 1, 1e-3f);
}

TEST_F(ShapeTest, EdgeLinesHoldFromBothSidesAndOneSidedChainsFromTheRight) {
    struct Case {
        const char* Name;
        bool OneSided;
        float BallY;
        bool Holds;
    };
    // A clockwise box loop from (-2, 0) to (2, 4): balls start above its floor, inside and outside it.
    const Case cases[] = {
        {"two-sided, inside", false, 0.5f, true},
        {"two-sided, on top", false, 4.5f, true},
        {"one-sided, inside", true, 0.5f, true},
        {"one-sided, on top", true, 4.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& pool = Make("Pool", {0, 0});
        auto& edge = pool.AddComponent<EdgeCollider>();
        edge.SetPoints({{-2, 0}, {-2, 4}, {2, 4}, {2, 0}});
        edge.SetLoop(true);
        edge.SetOneSided(c.OneSided);
        SceneObject& ball = Make("Ball", {0, c.BallY}, Kind::Dynamic);
        Circle(ball, 0.2f);
        Step(100);
        float y = ball.GetTransform().Position().y;
        // A ball of radius 0.2 at rest has its centre 0.2 above the line: from 0.5 it settles near
        // 0.2, from 4.5 near 4.2, both inside the 0.35 allowed. The one that drops through the top
        // ends far below 3.5.
        if (c.Holds)
            EXPECT_GT(y, c.BallY - 0.35f);
        else
            EXPECT_LT(y, 3.5f);
        world.Destroy(pool);
        world.Destroy(ball);
        // Sweeps the destroyed pair away so that the next case starts without this pool and ball.
        world.LateUpdateAndSweep();
    }
}

// A shape moved by code with no body of its own still moves what rests on it and meets what sleeps.
TEST_F(ShapeTest, AStaticShapeMovedByCodeWakesWhatItTouches) {
    SceneObject& shelf = Make("Shelf", {0, 0});
    Box(shelf, {2, 0.2f});
    // The shelf's top is at 0.1 and the box is 1 high, so it starts exactly at rest and can fall
    // asleep.
    SceneObject& box = Make("Box", {0, 0.6f}, Kind::Dynamic);
    Box(box);
    auto& log = box.AddComponent<ContactLog>();
    Step(120);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    // A sleeping body is not simulated, so the box would hang in the air if moving the shelf did
    // not wake it.
    MoveTo(shelf, {10, 0});
    Step(30);
    EXPECT_LT(box.GetTransform().Position().y, 0);

    SceneObject& beam = Make("Beam", {20, 20});
    Box(beam, {0.2f, 0.2f}, true);
    SceneObject& floor = Make("Floor", {0, -5});
    Box(floor, {10, 1});
    Step(150);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    // The beam jumps from far away onto the sleeping box. The contact must be noticed all the
    // same, and only once over the two steps.
    MoveTo(beam, box.GetTransform().Position().XY());
    Step(2);
    EXPECT_EQ(log.Count("enter Beam"), 1);
}

TEST_F(ShapeTest, TurningATriggerIntoASolidRestartsItsContacts) {
    SceneObject& zone = Make("Zone", {0, 0}, Kind::Kinematic);
    auto& box = Box(zone, {2, 2}, true);
    auto& log = zone.AddComponent<ContactLog>();
    SceneObject& stone = Make("Stone", {0, 0.5f}, Kind::Dynamic);
    Circle(stone, 0.3f);
    // Without gravity the stone stays inside the zone, so every event in the log comes from the
    // change of the trigger flag.
    stone.GetComponent<RigidBody>()->SetUseGravity(false);
    Step(2);
    // The trigger contact has to end before the solid one begins, which is why the log expects an
    // exit between the enter and the hit.
    box.SetIsTrigger(false);
    Step(2);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"enter Stone", "exit Stone", "hit Stone"}));
}

}  // namespace PhysicsTest
