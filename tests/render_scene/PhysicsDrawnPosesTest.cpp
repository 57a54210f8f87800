// Bodies drawn smoothed: between their poses around the latest physics step by the leftover fraction,
// where code put them when they jumped, still when they rest, and gone when they are.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/scene/PhysicsDrawnPoses.h"
#include "render_scene/SceneRenderTest.h"

namespace Engine::Testing {
namespace {

// Frames are given exactly this length, so the tests can count each one as one physics step.
constexpr float Dt = Time::FixedDeltaTime;

PhysicsSettings Falling() {
    PhysicsSettings settings;
    settings.Gravity = {0, -10};
    return settings;
}

// The position is set before the components are added, so the body starts there. Passing false for
// smoothed gives a body that the source should leave out. The world owns the object.
SceneObject& AddBody(World& world, const char* name, Vec3 at, bool smoothed = true) {
    SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f});
    o.AddComponent<RigidBody>().SetInterpolate(smoothed);
    return o;
}

// A world with falling physics and a render system that draws nothing (no GL), with the source between.
class PhysicsDrawnPosesTest : public ::testing::Test {
protected:
    // The world is emptied while the physics, render system and source still exist. Members go
    // after this body has run, in reverse order, so m_World would otherwise drop its objects last.
    ~PhysicsDrawnPosesTest() override { m_World.Clear(); }

    SceneObject& Body(const char* name, Vec3 at, bool smoothed = true) {
        return AddBody(m_World, name, at, smoothed);
    }
    void Frame() { m_World.Frame(Dt); }
    // Refills one shared list and returns it by reference, so a later call replaces what an
    // earlier one returned.
    const std::vector<DrawnPose>& Collect(float alpha) {
        m_Poses.clear();
        m_Source->CollectDrawnPoses(alpha, m_Poses);
        return m_Poses;
    }
    // Gives null when the object isn't listed. The pointer leads into m_Poses and holds until the
    // next Collect or Drawn.
    const DrawnPose* Drawn(const SceneObject& o, float alpha) {
        for (const DrawnPose& pose : Collect(alpha))
            if (pose.Object == &o.GetTransform()) return &pose;
        return nullptr;
    }

    // The order of these members matters: each is built from those above it. The source is held by
    // pointer so that a test can drop or replace it early.
    World m_World;
    PhysicsWorld m_Physics{m_World, Falling()};
    RenderSystem m_Render{m_World};
    std::unique_ptr<PhysicsDrawnPoses> m_Source = std::make_unique<PhysicsDrawnPoses>(m_Physics, m_Render);
    std::vector<DrawnPose> m_Poses;
};

TEST_F(PhysicsDrawnPosesTest, IsTheRenderSystemsSourceForItsLifetimeAndLeavesAnotherAlone) {
    EXPECT_EQ(m_Render.DrawnPoseSource(), m_Source.get());
    m_Source.reset();
    EXPECT_EQ(m_Render.DrawnPoseSource(), nullptr);

    m_Source = std::make_unique<PhysicsDrawnPoses>(m_Physics, m_Render);
    PhysicsDrawnPoses newer(m_Physics, m_Render);
    // The newer source has taken the older one's place by now, so the older one's destructor must
    // clear the render system's pointer only if it still points to itself.
    m_Source.reset();
    EXPECT_EQ(m_Render.DrawnPoseSource(), &newer);
}

struct BlendCase {
    float Alpha;
    float Fraction;  // of the way from the pose before the step to the pose after
};

TEST_F(PhysicsDrawnPosesTest, AFallingTurningBodyIsDrawnBetweenItsTwoStepPoses) {
    SceneObject& o = Body("Crate", {0, 5, 0.5f});
    // This frame lets the body fall for one step before the spin is set, so the poses read next
    // are those just before the step under test.
    Frame();
    o.GetComponent<RigidBody>()->SetAngularVelocity(500);
    const Vec3 before = o.GetTransform().Position();
    const Quat turnedBefore = o.GetTransform().Rotation();
    Frame();
    const Vec3 after = o.GetTransform().Position();
    const Quat turnedAfter = o.GetTransform().Rotation();
    ASSERT_LT(after.y, before.y);
    const float turn = Quat::Angle(turnedBefore, turnedAfter);
    // The turn must be large beside the 0.05 tolerance below, or a wrong fraction could pass.
    ASSERT_GT(turn, 5.0f);

    // Fractions outside 0 to 1 are clamped: 1.5 draws the later pose and -1 the earlier one, with
    // no guess beyond the steps.
    const BlendCase cases[] = {{0, 0}, {0.5f, 0.5f}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {-1, 0}};
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.Alpha);
        const DrawnPose* drawn = Drawn(o, c.Alpha);
        ASSERT_NE(drawn, nullptr);
        // For a fall from 5 to 4.9, a fraction of 0.25 expects 5 - 0.1 * 0.25 = 4.975.
        EXPECT_NEAR(drawn->Position.y, before.y + (after.y - before.y) * c.Fraction, 1e-5f);
        // The physics moves bodies in x and y, so the depth that sorts the drawing must come
        // through unchanged.
        EXPECT_FLOAT_EQ(drawn->Position.z, 0.5f);
        // Angles have no sign, so one check alone would accept a turn the wrong way. Measuring
        // from both ends pins the rotation between them.
        EXPECT_NEAR(Quat::Angle(turnedBefore, drawn->Rotation), turn * c.Fraction, 0.05f);
        EXPECT_NEAR(Quat::Angle(drawn->Rotation, turnedAfter), turn * (1 - c.Fraction), 0.05f);
    }
    EXPECT_EQ(o.GetTransform().Position(), after) << "drawing leaves the simulated pose alone";
}

TEST_F(PhysicsDrawnPosesTest, ABodyPutSomewhereByCodeIsDrawnWhereItWasPutNeverSlidingFromWhereItWas) {
    SceneObject& o = Body("Crate", {0, 5, 0});
    Frame();
    Frame();
    const Vec3 put{3, 8, 0};
    const Quat turned = Quat::FromZ(30);
    o.GetTransform().SetPositionAndRotation(put, turned);
    // No step has run since the jump. Halfway is the telling fraction, as blending with the old
    // pose would show the body near x 1.5.
    const DrawnPose* drawn = Drawn(o, 0.5f);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Position, put);
    // Exact equality is asked against what the transform reports; the requested turn itself may
    // differ by up to 0.1 degrees.
    EXPECT_EQ(drawn->Rotation, o.GetTransform().Rotation());
    EXPECT_LT(Quat::Angle(drawn->Rotation, turned), 0.1f);

    Frame();  // it falls on from there
    const float fallen = o.GetTransform().Position().y;
    // After the step the blend must start from where the body was put: x stays 3, and y lies
    // between 8 and the fallen height. A leftover older pose would pull x towards 0.
    for (float alpha : {0.0f, 0.5f}) {
        drawn = Drawn(o, alpha);
        ASSERT_NE(drawn, nullptr);
        EXPECT_FLOAT_EQ(drawn->Position.x, put.x);
        EXPECT_GE(drawn->Position.y, fallen);
        EXPECT_LE(drawn->Position.y, put.y);
    }
}

TEST_F(PhysicsDrawnPosesTest, ABodyAtRestIsDrawnWhereItIs) {
    SceneObject& floor = m_World.CreateObject("Floor");
    floor.AddComponent<BoxCollider>().SetSize({10, 1});
    // The floor's top is at 0.5 and half the crate is 0.15, so at 0.65 it starts just touching and
    // settles quickly.
    SceneObject& o = Body("Crate", {0, 0.65f, 0});
    // The limit of 120 frames keeps a body that won't sleep from hanging the test; the ASSERT
    // after it reports that case.
    for (int i = 0; i < 120 && !o.GetComponent<RigidBody>()->IsSleeping(); ++i) Frame();
    ASSERT_TRUE(o.GetComponent<RigidBody>()->IsSleeping());
    Frame();
    for (float alpha : {0.0f, 0.5f, 1.0f}) {
        const DrawnPose* drawn = Drawn(o, alpha);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->Position, o.GetTransform().Position());
        EXPECT_EQ(drawn->Rotation, o.GetTransform().Rotation());
    }
}

TEST_F(PhysicsDrawnPosesTest, OnlyBodiesThatAskAreDrawnAndDestroyedOnesDropOut) {
    SceneObject& a = Body("A", {-2, 5, 0});
    SceneObject& b = Body("B", {0, 5, 0});
    SceneObject& c = Body("C", {2, 5, 0});
    Body("Plain", {4, 5, 0}, false);
    Frame();
    // Four bodies exist, but Plain was made without interpolation.
    EXPECT_EQ(Collect(0.5f).size(), 3u);
    m_World.Destroy(b);
    // Here the object stays and loses just its RigidBody, whereas b goes as a whole. Both ways of
    // ending a body must drop it from the list.
    m_World.Destroy(*a.GetComponent<RigidBody>());
    Frame();  // both freed at the end of the frame
    ASSERT_EQ(Collect(0.5f).size(), 1u);
    EXPECT_EQ(m_Poses[0].Object, &c.GetTransform());
    // Object a still exists, so its transform may be compared; b was freed and must not be touched
    // here.
    EXPECT_EQ(Drawn(a, 0.5f), nullptr);
}

// The whole way: the render system draws a falling square where the source says, not where it is simulated.
class PhysicsDrawnPosesPictureTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (HasFatalFailure()) return;
        m_Physics = std::make_unique<PhysicsWorld>(*m_World);
        m_Source = std::make_unique<PhysicsDrawnPoses>(*m_Physics, *m_System);
    }
    void TearDown() override {
        m_World->Clear();  // the bodies go before their physics world
        // The source was built on both the physics and the render system, so it goes before either
        // of them.
        m_Source.reset();
        m_Physics.reset();
        SceneRenderTest::TearDown();
    }

    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<PhysicsDrawnPoses> m_Source;
};

TEST_F(PhysicsDrawnPosesPictureTest, AMovingBodyIsDrawnAtItsPoseBeforeTheStepAtAlphaZero) {
    AddCamera();
    SceneObject& o = AddBody(*m_World, "Crate", {0, 0, 0});
    // The square hangs below the body, so it is drawn wherever the body's drawn pose puts it.
    AddSquare({0, 0, 0}, 0.3f, Red, 0, &o.GetTransform());
    m_World->FixedStep();
    auto& body = *o.GetComponent<RigidBody>();
    // Without gravity the step moves the body sideways only, and the expected place is simply
    // velocity times step: -15 over 0.02 s is -0.3.
    body.SetUseGravity(false);
    body.SetVelocity({-15, 0, 0});
    m_World->FixedStep();
    const float x = o.GetTransform().Position().x;
    ASSERT_NEAR(x, -0.3f, 0.01f);
    Image image = Draw();  // alpha 0
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Red));
    // A square 0.3 wide drawn at the origin ends at -0.15, so the simulated place shows background
    // unless the body is drawn there by mistake.
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {x, 0}), Background));
}

}  // namespace
}  // namespace Engine::Testing
