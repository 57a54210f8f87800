#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeAttachment.h"
#include "engine/physics/RopeCollisionShape.h"

namespace PhysicsTest {

namespace {

// A rope of 10 elements hung from (0, 5) with a box tied to its end at (0, 3).
struct RopeTest : PhysicsFixture {
    SceneObject& anchor = Make("Anchor", {0, 5});
    SceneObject& load = Make("Load", {0, 3}, Kind::Dynamic);
    SceneObject& holder = Make("Rope", {0, 5});
    Rope* rope = nullptr;

    RopeTest() {
        physics.SetGravity({0, -10});
        Box(load, {0.3f, 0.3f});
        load.GetComponent<RigidBody>()->SetMass(0.2f);
        load.AddComponent<RopeCollisionShape>().SetPhase(100);
        rope = &holder.AddComponent<Rope>();
        holder.AddComponent<RopeAttachment>().SetTarget(&load.GetTransform());
    }
    float Lowest(int from, int to) const {
        float y = 1e9f;
        for (int i = from; i < to; ++i) y = std::min(y, rope->ParticlePosition(i).y);
        return y;
    }
};

}  // namespace

TEST_F(RopeTest, HangsItsLoadFromTheAnchor) {
    Step(100);
    ASSERT_TRUE(rope->IsBuilt());
    EXPECT_EQ(rope->ParticleCount(), 14);  // 2 units at 0.15 apart: 13.3 links, rounded to 13
    EXPECT_EQ(rope->Links().size(), 13u);
    EXPECT_NEAR(rope->ParticlePosition(0).y, 5, 0.05f);
    EXPECT_NEAR(load.GetTransform().Position().y, 3, 0.2f);
    EXPECT_NEAR(load.GetTransform().Position().x, 0, 0.05f);
}

TEST_F(RopeTest, TearingAnElementSplitsTheChainThere) {
    Step(20);
    int n = static_cast<int>(rope->Links().size());
    EXPECT_FALSE(rope->Tear(-1));
    EXPECT_FALSE(rope->Tear(n));
    ASSERT_TRUE(rope->Tear(n / 3));
    EXPECT_FALSE(rope->Tear(n / 3));  // already torn
    rope->RebuildConstraints();
    Step(60);
    // The part above the tear still hangs from the anchor; the rest fell with the load.
    EXPECT_GT(Lowest(0, n / 3 + 1), 3.5f);
    EXPECT_LT(Lowest(n / 3 + 1, rope->ParticleCount()), 0);
    EXPECT_LT(load.GetTransform().Position().y, 0);
    RopePolyline line;
    rope->BuildPolyline(line, 4);
    ASSERT_EQ(line.PieceEnds.size(), 2u);
    EXPECT_EQ(line.PieceEnds[0], (n / 3) * 4 + 1);
    EXPECT_EQ(line.PieceEnds[1], static_cast<int>(line.Points.size()));
}

// The cut of a rope: registered once, it tears a third of the way along on the next sub-step and goes.
TEST_F(RopeTest, ASubstepCallbackCanTearAndUnregisterItself) {
    Step();
    int calls = 0;
    float seenDt = 0;
    int handle = 0;
    handle = rope->AddSubstepCallback([&](Rope& r, float dt) {
        ++calls;
        seenDt = dt;
        if (r.Tear(static_cast<int>(r.Links().size()) / 3)) r.RebuildConstraints();
        r.RemoveSubstepCallback(handle);
    });
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(seenDt, 0.02f);
    EXPECT_TRUE(rope->Links()[rope->Links().size() / 3].Torn);
    EXPECT_LT(load.GetTransform().Position().y, 2.5f);
}

TEST_F(RopeTest, ATearNotRebuiltByHandStillPartsBeforeTheNextStep) {
    Step(5);
    rope->Tear(0);
    Step(40);
    EXPECT_LT(load.GetTransform().Position().y, 1);
}

// Particles pass through shapes of the rope's own phase (its load) and catch on others.
TEST_F(RopeTest, ThePhaseDecidesWhatTheParticlesMeet) {
    for (int phase : {0, 100}) {
        SCOPED_TRACE(phase);
        World w;
        PhysicsWorld p(w, TestSettings());
        p.SetGravity({0, -10});
        // Across the rope's line, nearer its left face: particles it stops slide out to the left.
        SceneObject& bar = w.CreateObject("Bar");
        bar.GetTransform().SetPosition({0.25f, 4});
        bar.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f});
        bar.AddComponent<RopeCollisionShape>().SetPhase(phase);
        SceneObject& holder2 = w.CreateObject("Rope");
        holder2.GetTransform().SetPosition({0, 5});
        auto& r = holder2.AddComponent<Rope>();
        for (int i = 0; i < 30; ++i) w.FixedStep();
        float drift = 0;
        for (int i = 0; i < r.ParticleCount(); ++i)
            drift = std::max(drift, std::fabs(r.ParticlePosition(i).x));
        if (phase == 100)
            EXPECT_LT(drift, 0.01f);
        else
            EXPECT_GT(drift, 0.05f);
        w.Clear();
    }
}

TEST_F(RopeTest, ANewTargetTakesTheEndAlong) {
    SceneObject& hook = Make("Hook", {2, 3}, Kind::Kinematic);
    Step(10);
    holder.GetComponent<RopeAttachment>()->SetTarget(&hook.GetTransform());
    Step(100);
    Vec2 end = rope->ParticlePosition(rope->ParticleCount() - 1);
    EXPECT_NEAR(end.x, 2, 0.1f);
    EXPECT_NEAR(end.y, 3, 0.1f);
}

TEST_F(RopeTest, TheLoadGoingAwayLeavesTheRopeWhole) {
    Step(10);
    world.Destroy(load);
    world.LateUpdateAndSweep();
    Step(10);
    EXPECT_EQ(rope->Links().size(), 13u);
    holder.SetActive(false);
    EXPECT_FALSE(rope->IsBuilt());
    holder.SetActive(true);
    Step();
    EXPECT_TRUE(rope->IsBuilt());
}

}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

// A load many times heavier than the whole chain hangs at the rope's length, not lower: the chain alone
// would stretch under it like a spring.
TEST_F(RopeTest, AHeavyLoadHangsAtTheRopesLengthAndFallsOnceTorn) {
    load.GetComponent<RigidBody>()->SetMass(5);
    Step(150);
    EXPECT_NEAR(load.GetTransform().Position().y, 3, 0.05f);
    rope->Tear(2);
    rope->RebuildConstraints();
    Step(30);
    EXPECT_LT(load.GetTransform().Position().y, 2);
}

}  // namespace
}  // namespace PhysicsTest
