/*
 * Checks how rigid bodies and transforms drive each other across fixed steps, under a downward
 * gravity of 10. A test builds objects from shapes and bodies, moves them by transform, velocity
 * or force, steps the physics, and compares the simulated state with what the transforms show. The
 * expected numbers rest on a step of 0.02 seconds, so 50 steps are one second. Shape changes and
 * moves by code reach Box2D at the next step, which is why checks follow a Step.
 */
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace PhysicsTest {

namespace {

struct BodyTest : PhysicsFixture {
    BodyTest() { physics.SetGravity({0, -10}); }
};

}  // namespace

TEST_F(BodyTest, ABoxRidesOnAPlatformMovedByCode) {
    SceneObject& platform = Make("Platform", {0, 0}, Kind::Kinematic);
    Box(platform, {4, 0.5f});
    // The platform's top is at 0.25 and the box is one unit high, so 0.75 puts it exactly on the
    // surface.
    SceneObject& box = Make("Box", {0, 0.75f}, Kind::Dynamic);
    Box(box);
    Step(30);  // settle
    // Eased in as a tween would, then 2 units per second: friction keeps the box where it stands.
    float x = 0;
    for (int i = 1; i <= 100; ++i) {
        // The stride grows to 0.04 over 50 steps, that is to 2 units per second within one second.
        // Holding the box through that takes a friction of only about 2 / 10 = 0.2; starting at
        // full speed would make it slip.
        x += 0.04f * std::min(1.0f, static_cast<float>(i) / 50.0f);
        MoveTo(platform, {x, 0});
        Step();
    }
    Vec3 p = box.GetTransform().Position();
    EXPECT_NEAR(p.x, x, 0.05f);
    EXPECT_NEAR(p.y, 0.75f, 0.05f);
    // No velocity was ever set on the platform: it follows from the distance per step, 0.04 / 0.02
    // = 2.
    EXPECT_NEAR(platform.GetComponent<RigidBody>()->Velocity().x, 2.0f, 0.01f);
}

TEST_F(BodyTest, AKinematicBodyFarAwayIsPlacedNotSwept) {
    SceneObject& pin = Make("Pin", {0, 0}, Kind::Kinematic);
    Box(pin);
    SceneObject& stone = Make("Stone", {10, 0}, Kind::Dynamic);
    Box(stone, {0.5f, 0.5f});
    // Without gravity the stone has no reason to move, so any shift would come from the pin
    // passing through.
    stone.GetComponent<RigidBody>()->SetUseGravity(false);
    Step();
    MoveTo(pin, {20, 0});  // through the stone, farther than a step may sweep
    Step();
    EXPECT_NEAR(pin.GetComponent<RigidBody>()->SimulatedPosition().x, 20, 1e-4f);
    EXPECT_NEAR(stone.GetTransform().Position().x, 10, 1e-4f);
}

TEST_F(BodyTest, AForceActsOverOneStepOnly) {
    SceneObject& o = Make("O", {0, 0}, Kind::Dynamic);
    Box(o);
    auto& body = *o.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetMass(2);
    body.AddForce({10, 0, 0});  // before the body exists: kept for its first step
    Step();
    // Force over mass times step: 10 / 2 * 0.02 = 0.1. The second step must leave this unchanged,
    // as the force was used up in the first.
    EXPECT_NEAR(body.Velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    Step();
    EXPECT_NEAR(body.Velocity().x, 0.1f, 1e-5f);
    body.AddForce({0, 4, 0}, ForceMode::Impulse);
    // An impulse changes the velocity at once, without a step: 4 / 2 = 2.
    EXPECT_NEAR(body.Velocity().y, 2, 1e-5f);
    EXPECT_NEAR(body.Mass(), 2, 1e-5f);
}

TEST_F(BodyTest, AContactVolumeWeighsNothing) {
    SceneObject& hero = Make("Hero", {0, 0}, Kind::Dynamic);
    Box(hero);
    // If this trigger had weight, its offset of 3 would pull the centre of mass to the right and
    // raise the mass above 1.
    Circle(hero, 0.5f, true).SetOffset({3, 0});
    hero.GetComponent<RigidBody>()->SetMass(0);  // the shapes decide
    Step();
    b2Body* body = hero.GetComponent<RigidBody>()->Box2DBody();
    EXPECT_NEAR(body->GetLocalCenter().x, 0, 1e-5f);
    EXPECT_NEAR(body->GetMass(), 1, 1e-4f);  // the unit box alone
}

TEST_F(BodyTest, GravityAndRotationSwitches) {
    SceneObject& floating = Make("Floating", {0, 0}, Kind::Dynamic);
    Box(floating);
    floating.GetComponent<RigidBody>()->SetUseGravity(false);
    SceneObject& falling = Make("Falling", {3, 0}, Kind::Dynamic);
    Box(falling);
    Step(25);
    EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 0);
    // 25 steps are half a second, which gives -10 * 0.5 = -5.
    EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, -10 * 0.5f, 0.05f);

    auto& spinner = *floating.GetComponent<RigidBody>();
    spinner.SetFreezeRotation(true);
    spinner.SetAngularVelocity(90);
    Step(10);
    EXPECT_FLOAT_EQ(floating.GetTransform().Rotation().ZAngle(), 0);
    spinner.SetFreezeRotation(false);
    // The speed is given again because the one set while rotation was frozen must not be counted
    // on to persist. 50 steps at 90 degrees per second make a quarter turn.
    spinner.SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(floating.GetTransform().Rotation().ZAngle(), 90, 3);  // less a little angular drag
}

// Code that places a dynamic body moves it there; a facing turn about y survives the body's own turning.
TEST_F(BodyTest, PosesGoBothWays) {
    SceneObject& o = Make("O", {0, 0}, Kind::Dynamic);
    Box(o);
    auto& body = *o.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    Step();
    // Box2D works in two dimensions, so the depth of 2 and the turn about y live in the transform
    // alone and must survive the write-back.
    o.GetTransform().SetPosition({5, 5, 2});
    o.GetTransform().SetRotation(Quat::AngleAxis(180, {0, 1, 0}));
    Step();
    EXPECT_NEAR(body.SimulatedPosition().x, 5, 1e-5f);
    body.SetAngularVelocity(45);
    Step(50);
    Vec3 p = o.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.z, 2);
    Vec3 forward = o.GetTransform().Forward();
    EXPECT_NEAR(forward.z, -1, 1e-4f);  // still facing the other way
    Vec3 up = o.GetTransform().Up();
    // Up is unaffected by the turn about y, so its lean gives the turn about z alone: at 45
    // degrees it is (-0.71, 0.71).
    EXPECT_NEAR(std::atan2(-up.x, up.y) * Rad2Deg, 45, 2);
}

TEST_F(BodyTest, ChildBodiesWriteBackAfterTheirParents) {
    SceneObject& parent = Make("Parent", {0, 0}, Kind::Dynamic);
    Box(parent);
    SceneObject& child = Make("Child", {3, 0}, Kind::Dynamic, &parent.GetTransform());
    Box(child);
    // 0.4 seconds of free fall is about 0.8 units. Had the child been written before its parent,
    // the parent's move would have carried it down a second time.
    Step(20);
    Vec2 expected = child.GetComponent<RigidBody>()->SimulatedPosition();
    EXPECT_NEAR(child.GetTransform().Position().y, expected.y, 1e-4f);
    EXPECT_LT(child.GetTransform().Position().y, -0.5f);
    // Nothing was taken for a move by code: the child kept falling freely, as its parent did.
    EXPECT_NEAR(child.GetTransform().Position().y, parent.GetTransform().Position().y, 1e-4f);
}

TEST_F(BodyTest, TheObjectsScaleAppliesToItsShapes) {
    SceneObject& o = Make("O", {0, 0}, Kind::Static);
    o.GetTransform().SetLocalScale({2, 2, 1});
    auto& circle = Circle(o, 0.5f);
    SceneObject& child = Make("Child", {3, 0}, Kind::Static, &o.GetTransform());
    auto& box = Box(child);
    Step();
    // The radius of 0.5 doubles to 1, so 0.9 lies inside and 1.1 outside.
    EXPECT_TRUE(circle.OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(circle.OverlapPoint({1.1f, 0}));
    EXPECT_TRUE(box.OverlapPoint({3.9f, 0.9f}));
    // The child inherits the scale: its unit box becomes 2 wide around x = 3, hence 2 to 4.
    Bounds b = box.WorldBounds();
    EXPECT_NEAR(b.Min.x, 2, 0.02f);
    EXPECT_NEAR(b.Max.x, 4, 0.02f);
    o.GetTransform().SetLocalScale({1, 1, 1});  // shapes follow at the next step
    Step();
    EXPECT_FALSE(circle.OverlapPoint({0.9f, 0}));
}

TEST_F(BodyTest, ACollisionReportsPointNormalAndSpeed) {
    SceneObject& ground = Make("Ground", {0, 0}, Kind::Static);
    Box(ground, {10, 1});
    auto& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& box = Make("Box", {0, 2}, Kind::Dynamic);
    Box(box);
    auto& boxLog = box.AddComponent<ContactLog>();
    Step(60);
    ASSERT_EQ(boxLog.Events, std::vector<std::string>{"hit Ground"});
    const Collision& hit = boxLog.Collisions.front();
    // The normal points towards the object that gets the report: up for the box, down for the
    // ground.
    EXPECT_NEAR(hit.Normal.y, 1, 1e-4f);
    EXPECT_NEAR(hit.Point.y, 0.5f, 0.05f);
    // The box drops one unit and lands at about sqrt(2 * 10 * 1) = 4.5. The value is positive
    // although the box falls, because it is the other side's motion as seen from the box.
    EXPECT_GT(hit.RelativeVelocity.y, 2);
    EXPECT_EQ(hit.OtherBody, nullptr);
    EXPECT_NEAR(groundLog.Collisions.front().Normal.y, -1, 1e-4f);
    EXPECT_EQ(groundLog.Collisions.front().OtherBody, box.GetComponent<RigidBody>());
    MoveTo(box, {0, 5});
    Step(2);
    EXPECT_EQ(boxLog.Events, (std::vector<std::string>{"hit Ground", "part Ground"}));
}

}  // namespace PhysicsTest
