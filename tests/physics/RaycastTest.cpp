/*
 * Checks ray and point queries against a row of boxes: which shapes are found, in what order, and
 * what a hit reports. The fixture builds the row, and each test asks the physics world directly,
 * without a step, so queries must see new and moved shapes by themselves. Filters work by layer
 * mask and by the trigger option, and results go into buffers owned by the caller.
 */
#include <array>

#include "PhysicsFixture.h"

namespace PhysicsTest {

namespace {

// Boxes along +x: Near at 2 (Default), a trigger at 3 (Trigger), Wall at 4 on a child of a body, Far at 6.
struct RaycastTest : PhysicsFixture {
    SceneObject& nearBox = Make("Near", {2, 0});
    SceneObject& zone = Make("Zone", {3, 0});
    SceneObject& wallBody = Make("WallBody", {4, 0}, Kind::Kinematic);
    SceneObject& wall = Make("Wall", {4, 0}, Kind::Static, &wallBody.GetTransform());
    SceneObject& farBox = Make("Far", {6, 0});

    RaycastTest() {
        // The boxes are 0.5 wide, so a ray from the origin meets faces at 1.75, 2.75, 3.75 and
        // 5.75.
        Box(nearBox, {0.5f, 0.5f});
        zone.SetLayer(1);
        Box(zone, {0.5f, 0.5f}, true);
        wall.SetLayer(3);
        Box(wall, {0.5f, 0.5f});
        Box(farBox, {0.5f, 0.5f});
    }
    // Only for a real hit: a missed or unused entry has no collider to ask for a name.
    static std::string NameOf(const RaycastHit& hit) { return hit.HitCollider->Owner().Name(); }
};

}  // namespace

TEST_F(RaycastTest, TheClosestHitNamesPointNormalDistanceAndBody) {
    RaycastHit hit;
    // The ray starts at z 1 and runs along x, so the hit point must keep z 1 although the shapes
    // lie at 0.
    ASSERT_TRUE(physics.Raycast({0, 0, 1}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(NameOf(hit), "Near");
    EXPECT_NEAR(hit.Distance, 1.75f, 1e-3f);
    EXPECT_NEAR(hit.Point.x, 1.75f, 1e-3f);
    EXPECT_FLOAT_EQ(hit.Point.z, 1);
    EXPECT_NEAR(hit.Normal.x, -1, 1e-4f);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, hit, physics.GetMask({"Wall"})));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_EQ(hit.HitTransform.Get(), &wallBody.GetTransform());  // the body's transform
    // A length of 1.7 ends just short of Near's face at 1.75. The same hit object still holds Wall
    // from the call before, so a miss has to clear it.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 1.7f, hit));
    EXPECT_FALSE(hit.HitCollider);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));  // no direction in the plane
}

TEST_F(RaycastTest, AllHitsComeNearestFirstAndTheBufferKeepsTheNearest) {
    std::array<RaycastHit, 8> hits;
    int n = physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, hits);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(NameOf(hits[0]), "Near");
    EXPECT_EQ(NameOf(hits[1]), "Zone");
    EXPECT_EQ(NameOf(hits[2]), "Wall");
    EXPECT_EQ(NameOf(hits[3]), "Far");
    // Four shapes fill four of the eight entries; the next one stays empty.
    EXPECT_FALSE(hits[4].HitCollider);
    // With room for two of the four hits, the count is what was written, and the two kept must be
    // the nearest, not the first two that were come across.
    std::array<RaycastHit, 2> two;
    n = physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, two);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(NameOf(two[0]), "Near");
    EXPECT_EQ(NameOf(two[1]), "Zone");
    // From the far end the order turns round.
    n = physics.RaycastAll({10, 0, 0}, {-1, 0, 0}, 100, two);
    EXPECT_EQ(NameOf(two[0]), "Far");
    EXPECT_EQ(NameOf(two[1]), "Wall");
}

TEST_F(RaycastTest, MasksAndTheTriggerOptionChooseWhatIsSeen) {
    struct Case {
        const char* Name;
        std::uint32_t Mask;
        QueryTriggers Triggers;
        std::vector<std::string> Seen;
    };
    std::uint32_t everything = AllLayers;
    std::uint32_t noTriggerLayer = ~physics.GetMask({"Trigger"});
    // CollisionMask(2) gives the layers that OnlyPhysics meets. TestSettings makes layers 2 and 1
    // ignore each other, so Zone drops out there although triggers are let through.
    const Case cases[] = {
        {"all", everything, QueryTriggers::Collide, {"Near", "Zone", "Wall", "Far"}},
        {"no triggers", everything, QueryTriggers::Ignore, {"Near", "Wall", "Far"}},
        {"not the Trigger layer", noTriggerLayer, QueryTriggers::Collide, {"Near", "Wall", "Far"}},
        {"Wall only", physics.GetMask({"Wall"}), QueryTriggers::Collide, {"Wall"}},
        {"what OnlyPhysics meets", physics.CollisionMask(2), QueryTriggers::Collide, {"Near", "Wall", "Far"}},
        {"nothing", 0, QueryTriggers::Collide, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::array<RaycastHit, 8> hits;
        int n = physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, hits, c.Mask, c.Triggers);
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) seen.push_back(NameOf(hits[static_cast<size_t>(i)]));
        EXPECT_EQ(seen, c.Seen);
    }
}

TEST_F(RaycastTest, ARayStartingInsideAShapeDoesNotSeeIt) {
    RaycastHit hit;
    // The start is the centre of Near, which covers 1.75 to 2.25, so the first shape reported is
    // the next one along.
    ASSERT_TRUE(physics.Raycast({2, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(NameOf(hit), "Zone");
}

TEST_F(RaycastTest, APointQueryGivesTheShapeNearestTheCameraFirst) {
    // Front is smaller than Near and lies inside its outline, so only its z of -1 can put it
    // first.
    SceneObject& front = Make("Front", {2, 0});
    front.GetTransform().SetPosition({2, 0, -1});
    Box(front, {0.2f, 0.2f});
    std::array<Collider*, 4> found{};
    ASSERT_EQ(physics.OverlapPoint({2, 0}, found), 2);
    EXPECT_EQ(found[0]->Owner().Name(), "Front");
    EXPECT_EQ(found[1]->Owner().Name(), "Near");
    // Both shapes at this point are on the Default layer, so leaving that layer out finds nothing.
    EXPECT_EQ(physics.OverlapPoint({2, 0}, found, ~physics.GetMask({"Default"})), 0);
    // Only Zone covers x 3, as Near ends at 2.25 and Wall begins at 3.75, and Zone is a trigger.
    EXPECT_EQ(physics.OverlapPoint({3, 0}, found, AllLayers, QueryTriggers::Ignore), 0);
}

TEST_F(RaycastTest, RaysAreRecordedForDebugDrawingOnlyWhenAsked) {
    RaycastHit hit;
    physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, hit);
    EXPECT_TRUE(physics.RecentRays().empty());
    physics.SetRecordRays(true);
    // Five rays more than the limit: the list has to stop at MaxDebugRays instead of growing. Each
    // of them meets Near, so whichever entry is in front must be marked as a hit.
    for (int i = 0; i < PhysicsWorld::MaxDebugRays + 5; ++i) physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, hit);
    EXPECT_EQ(physics.RecentRays().size(), static_cast<size_t>(PhysicsWorld::MaxDebugRays));
    EXPECT_TRUE(physics.RecentRays().front().Hit);
}

}  // namespace PhysicsTest
