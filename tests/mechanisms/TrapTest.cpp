// Arrow traps (the two sensor rays, pins that shield, dead characters, the flight along the firing line,
// one shot only), rocks harmful only at speed, and end zones and cages reporting what enters them.
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/characters/WomanElement.h"
#include "game/mechanisms/ArrowElement.h"
#include "game/mechanisms/CageElement.h"
#include "game/mechanisms/EndElement.h"
#include "game/mechanisms/RockElement.h"
#include "game/mechanisms/StoneElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

class TrapRig : public MechanismRig {
protected:
    // A standing character the rays can see: a narrow solid post crossing the firing line on the "RagDoll"
    // layer (which no contact volume meets, so the arrow head flies through it) and a contact volume whose
    // centre is at `centre`.
    GameMain::WomanElement& Target(std::string name, Vec2 post, Vec2 centre) {
        SceneObject& object = world.CreateObject(std::move(name));
        object.SetLayer(world.Layers().NameToLayer("RagDoll"));
        object.GetTransform().SetPosition(Vec3(post));
        auto& body = object.AddComponent<RigidBody>();
        body.SetIsKinematic(true);
        object.AddComponent<BoxCollider>().SetSize({0.2f, 2});
        auto& volume = object.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize({0.2f, 0.2f});
        volume.SetOffset(centre - post);
        auto& woman = object.AddComponent<GameMain::WomanElement>();
        woman.m_Trigger = &volume;
        woman.m_Rigidbody = &body;
        return woman;
    }
    // The trap at the origin, shooting left along y = 0.
    GameMain::ArrowElement& Trap() {
        return *Spawn("ArrowTrap", {0, 0}).GetComponent<GameMain::ArrowElement>();
    }
    static Vec3 HeadAt(const GameMain::ArrowElement& trap) { return trap.m_ArrowHead->Position(); }
};

TEST_F(TrapRig, TheUpperRayDecidesUnlessOnlyAWallBlocksItAndAPinShieldsEverything) {
    struct Case {
        const char* Name;
        const char* BlockerTag;  // what stands in the upper ray's way; none for nothing
        bool Shot;
    };
    const Case cases[] = {
        {"open line", nullptr, true}, {"a wall over the lower ray", "Wall", true}, {"a pin", "Bolt", false}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& trapObject = Spawn("ArrowTrap", {0, y});
        auto& trap = *trapObject.GetComponent<GameMain::ArrowElement>();
        // The target reaches down across the lower ray only when something blocks the upper one.
        auto& target = Target("Target", {-4, y - 0.3f}, {-4, y});
        if (c.BlockerTag) Wall("Blocker", {-2, y + 0.45f}, {0.3f, 0.5f}, c.BlockerTag);
        target.GetTransform().SetPosition({-4, c.BlockerTag ? y - 1.05f : y, 0});
        Frames(2);
        EXPECT_EQ(trap.IsAttacked(), c.Shot);
        y += 20;
    }
}

TEST_F(TrapRig, ADeadCharacterIsNotShotAndTheTrapKeepsWatching) {
    auto& trap = Trap();
    auto& target = Target("Target", {-4, 0}, {-4, 0});
    target.SetDead();
    Frames(3);
    EXPECT_FALSE(trap.IsAttacked());
    auto& living = Target("Living", {-6, 0}, {-6, 0});
    target.Owner().SetActive(false);
    Frames(2);
    EXPECT_TRUE(trap.IsAttacked());
    (void)living;
}

TEST_F(TrapRig, TheHeadFliesAlongTheFiringLineTenUnitsStraightOnAndFiveAtSixtyDegrees) {
    struct Case {
        float Degrees;  // of the target's centre off the firing line, seen from the head
        float Flight;
    };
    float y = 0;
    for (const Case c : {Case{0, 10}, Case{60, 5}}) {
        SCOPED_TRACE(fmt::format("{0} degrees", c.Degrees));
        auto& trap = *Spawn("ArrowTrap", {0, y}).GetComponent<GameMain::ArrowElement>();
        const Vec3 from = HeadAt(trap);
        const float dx = 2.5f;
        const float dy = dx * std::tan(c.Degrees * Deg2Rad);
        Target("Target", {from.x - dx, y}, {from.x - dx, y + dy});
        Seconds(0.1f);
        ASSERT_TRUE(trap.IsAttacked());
        Seconds(1.2f);
        EXPECT_FALSE(trap.m_ArrowHead->Owner().ActiveSelf());
        EXPECT_NEAR(HeadAt(trap).x, from.x - c.Flight, 0.01f);
        EXPECT_NEAR(HeadAt(trap).y, from.y, 1e-4f);
        y += 20;
    }
}

TEST_F(TrapRig, ATrapShootsOnceAndItsHeadStopsAtWhatItHits) {
    auto& trap = Trap();
    const Vec3 from = HeadAt(trap);
    // A stone in the flight path, on no ray's layer that matters here: the head stops on meeting it.
    SceneObject& stone = Spawn("Stone", {-1.5f, 0});
    stone.GetComponent<RigidBody>()->SetIsKinematic(true);
    stone.GetTransform().SetPosition({-1.5f, -0.1f, 0});
    EventTally<GameMain::WeaponElementEventArgs> reports(bus);
    Target("Target", {-4, 0}, {-4, 0});
    Frames(2);
    ASSERT_TRUE(trap.IsAttacked());
    Seconds(1);
    EXPECT_FALSE(trap.m_ArrowHead->Owner().ActiveSelf());
    EXPECT_GT(HeadAt(trap).x, from.x - 1.5f);
    EXPECT_EQ(reports.Count(), 1);

    // A second character later crossing the line is not shot at: the head stays where it stopped.
    const Vec3 stopped = HeadAt(trap);
    Target("Second", {-3, 0}, {-3, 0});
    Seconds(1);
    EXPECT_EQ(HeadAt(trap), stopped);
    EXPECT_FALSE(trap.m_ArrowHead->Owner().ActiveSelf());
}

TEST_F(TrapRig, ATrapPushesAlongItsFiringDirectionWhicheverWayItIsTurned) {
    auto& left = Trap();
    EXPECT_NEAR((left.AttackDirection() - Vec3{-1, 0, 0}).Length(), 0, 1e-5f);
    auto& right = *Spawn("ArrowTrap", {0, 10}, 180, Json::object()).GetComponent<GameMain::ArrowElement>();
    EXPECT_NEAR((right.AttackDirection() - Vec3{1, 0, 0}).Length(), 0, 1e-5f);
}

TEST_F(TrapRig, ARockIsDangerousFromExactlyTheRockCheckSpeed) {
    const float limit = constants->DRConstant()->RockCheckSpeed();
    struct Case {
        float Speed;
        bool Live;
    };
    for (const Case c : {Case{limit, true}, Case{std::nextafter(limit, 0.0f), false}, Case{0, false},
                         Case{limit * 3, true}}) {
        SCOPED_TRACE(fmt::format("{0} units per second", c.Speed));
        SceneObject& rock = Spawn("Rock", {0, 0});
        auto& element = *rock.GetComponentInChildren<GameMain::RockElement>();
        Frames(2);  // the body joins physics at the first step
        rock.GetComponent<RigidBody>()->SetVelocity({c.Speed, 0, 0});
        element.CheckSpeed();
        EXPECT_EQ(element.CanTrigger(), c.Live);
        world.Destroy(rock);
        Frames(1);
    }
}

TEST_F(TrapRig, TheEndZoneReportsEveryElementThatEntersWhateverItsTagAndACageSkipsItsOwn) {
    struct Case {
        const char* Zone;
        int Reports;  // of two stones tagged like the zone
    };
    float y = 0;
    for (const Case c : {Case{"EndZone", 2}, Case{"Cage", 0}}) {
        SCOPED_TRACE(c.Zone);
        SceneObject& zone = Spawn(c.Zone, {0, y});
        EventTally<GameMain::EndElementEventArgs> ends(bus);
        EventTally<GameMain::CageElementEventArgs> cages(bus);
        for (float x : {-0.2f, 0.2f}) {
            SceneObject& stone = Spawn("Stone", {x, y + 0.7f});
            stone.SetTag(zone.Tag());
        }
        Frames(2);
        EXPECT_EQ(ends.Count() + cages.Count(), c.Reports);
        y += 20;
    }
}

}  // namespace
}  // namespace MechanismTest
