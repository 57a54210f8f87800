/*
 * Checks the memory pool behind Box2D's b2Alloc and b2Free by comparing Totals before and after
 * some work. One test runs a crowded b2World and expects Requests to go on rising while Fresh
 * stands still; the other calls the two functions directly and watches which addresses come back.
 * Only differences are compared, so requests made earlier do not matter.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/PhysicsHeap.h"

namespace PhysicsTest {

using Engine::PhysicsHeap::Totals;

// A 30 x 30 heap of touching discs in a box: one island whose solver scratch is far past Box2D's stack.
TEST(PhysicsHeapTest, BoxTwoDTakesALargeIslandsScratchFromThePoolAndOnlyAPeakAllocates) {
    b2World world({0.0f, -10.0f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape wall;
    wall.SetAsBox(4.0f, 0.5f, {0.0f, -0.5f}, 0.0f);
    ground->CreateFixture(&wall, 0.0f);
    for (float x : {-3.5f, 3.5f}) {
        wall.SetAsBox(0.5f, 10.0f, {x, 9.0f}, 0.0f);
        ground->CreateFixture(&wall, 0.0f);
    }
    b2CircleShape disc;
    disc.m_radius = 0.1f;
    b2BodyDef discDef;
    discDef.type = b2_dynamicBody;
    // A sleeping island is not solved, so discs that fell asleep would stop asking for scratch.
    discDef.allowSleep = false;
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 30; ++col) {
            // Centres 0.2 apart with radius 0.1 just touch. Columns run from -2.9 to 2.9, so the
            // outer discs touch the walls' inner faces at -3 and 3.
            discDef.position.Set(-2.9f + 0.2f * static_cast<float>(col), 0.1f + 0.2f * static_cast<float>(row));
            world.CreateBody(&discDef)->CreateFixture(&disc, 1.0f);
        }

    // The heap settles for a while (contacts come and go); then its steps ask again and again.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const auto warm = Totals();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const auto steady = Totals();
    EXPECT_GE(steady.Requests - warm.Requests, 30u) << "Box2D did not call the game's b2Alloc_Default";
    EXPECT_EQ(steady.Fresh, warm.Fresh);
}

TEST(PhysicsHeapTest, AFreedBlockServesTheNextRequestOfItsClassAndALiveOneNever) {
    struct Case {
        int Size, SameClass;
    };
    // The second size differs from the first but belongs to the same class, so the freed block has
    // to serve it.
    for (Case c : {Case{1, 16}, Case{100, 128}, Case{16384, 9000}, Case{300000, 262145}}) {
        SCOPED_TRACE(c.Size);
        void* a = b2Alloc(c.Size);
        std::memset(a, 0xab, static_cast<std::size_t>(c.Size));
        void* b = b2Alloc(c.Size);
        // Both blocks are live here, so they must not share an address.
        EXPECT_NE(a, b);
        b2Free(a);
        const auto before = Totals();
        void* again = b2Alloc(c.SameClass);
        EXPECT_EQ(again, a);
        EXPECT_EQ(Totals().Fresh, before.Fresh);
        b2Free(b);
        b2Free(again);
    }
}

}  // namespace PhysicsTest
