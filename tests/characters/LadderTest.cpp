// Ladders: who they carry, the three legs at walking speed, the hand-back to physics and to the walk, and
// the zone that a climb switches off for good.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharacterRig.h"
#include "game/characters/LadderElement.h"
#include "game/characters/MonsterElement.h"

namespace CharacterTest {

using Engine::Vec3;
using GameMain::LadderElement;
using GameMain::RoleElement;

class LadderTest : public CharacterRig {
protected:
    // The shipped ladder at x = 0 from the lower floor (top at 0) to the upper one (top at 3, from x 0.45
    // to the right); `walker` stands on the lower floor at x.
    LadderElement& Stage(std::string_view walker, std::string_view templateName, float x) {
        Load(fmt::format(R"({{"objects": [{0}, {1}, {2}, {3}]}})", Floor("Lower", -10, 10, 0),
                         Floor("Upper", 0.45f, 10, 3), Instance("Ladder", "Ladder", 0, 0),
                         Instance(walker, templateName, x, 0)));
        Steps(10);
        return Element<LadderElement>("Ladder");
    }
    static Vec3 At(const GameMain::HumanoidElement& h) { return h.GetTransform().Position(); }
};

TEST_F(LadderTest, CompanionsAndMonstersWalkThroughItsZonesUntouched) {
    for (std::string_view kind : {"Woman", "Goblin"}) {
        SCOPED_TRACE(kind);
        LadderElement& ladder = Stage(kind, kind, -2);
        auto& walker = Element<GameMain::HumanoidElement>(kind);
        // The companion is sent; the goblin hunts a hero who waits under the upper floor.
        if (kind == "Goblin")
            Load(fmt::format(R"({{"objects": [{0}]}})", Instance("Prey", "Role", 3, 0)));
        else
            walker.MoveTo(Vec3{2.3f, 0.5f, 0});
        Seconds(kind == "Goblin" ? 5.0f : 2.5f);
        EXPECT_FALSE(ladder.Climber());
        EXPECT_NEAR(At(walker).y, 0, 0.05f);
        EXPECT_GT(At(walker).x, 1.5f);
        m_World.Destroy(Find("Ladder"));
        m_World.Destroy(Find(kind));
        m_World.Destroy(Find("Lower"));
        m_World.Destroy(Find("Upper"));
        if (kind == "Goblin") m_World.Destroy(Find("Prey"));
        Frames(1);
    }
}

TEST_F(LadderTest, TheFirstLegTakesItsLengthOverTheRoleSpeed) {
    LadderElement& ladder = Stage("Hero", "Role", -3);
    RoleElement& hero = Element<RoleElement>("Hero");
    const float start = At(hero).x;
    const float leg = std::fabs(start - ladder.m_LadderDown->Position().x);
    ASSERT_NEAR(leg, 3, 0.05f);
    ladder.OnDownTriggerRoleElement(hero);
    EXPECT_FALSE(hero.Rigidbody()->UseGravity());
    EXPECT_TRUE(hero.IsPaused());
    EXPECT_EQ(hero.m_CurrentAniName, "ClimbUp");
    const float seconds = leg / Constants().RoleSpeed();
    Seconds(seconds - 0.1f);
    EXPECT_NEAR(At(hero).x, ladder.m_LadderDown->Position().x - 0.1f * Constants().RoleSpeed(), 0.05f);
    Seconds(0.15f);
    // On the second leg now: straight up the ladder.
    EXPECT_NEAR(At(hero).x, ladder.m_LadderDown->Position().x, 1e-3f);
    EXPECT_GT(At(hero).y, ladder.m_LadderDown->Position().y);
}

TEST_F(LadderTest, AClimbUpEndsOnTheUpperFloorAndTheWalkGoesOnToItsOldDestination) {
    LadderElement& ladder = Stage("Hero", "Role", -2);
    RoleElement& hero = Element<RoleElement>("Hero");
    const Vec3 destination{4, 3, 0};
    hero.MoveTo(destination);
    Seconds(8);
    EXPECT_EQ(ladder.Climber(), &hero);
    EXPECT_TRUE(hero.Rigidbody()->UseGravity());
    EXPECT_FALSE(hero.IsPaused());
    EXPECT_NEAR(At(hero).y, 3, 0.05f);
    EXPECT_LT(std::fabs(At(hero).x - destination.x), GameMain::HumanoidElement::ArrivalDistance);
    EXPECT_EQ(hero.m_CurrentAniName, "Idle");

    // The top zone went off when the climb started and stays off: walking back left, the hero passes the
    // ladder's top, steps off the edge and falls to the lower floor.
    EXPECT_FALSE(Find("Ladder/UpTrigger").ActiveSelf());
    hero.MoveTo(Vec3{-3, 3, 0});
    Seconds(5);
    EXPECT_FALSE(Find("Ladder/UpTrigger").ActiveSelf());
    EXPECT_TRUE(hero.Rigidbody()->UseGravity());
    EXPECT_NEAR(At(hero).y, 0, 0.05f);
    EXPECT_LT(At(hero).x, -1);
}

TEST_F(LadderTest, AClimbDownStartsAtTheTopZoneAndSwitchesTheFootZoneOff) {
    Load(fmt::format(R"({{"objects": [{0}, {1}, {2}, {3}]}})", Floor("Lower", -10, 10, 0),
                     Floor("Upper", 0.45f, 10, 3), Instance("Ladder", "Ladder", 0, 0),
                     Instance("Hero", "Role", 3, 3)));
    Steps(10);
    RoleElement& hero = Element<RoleElement>("Hero");
    hero.MoveTo(Vec3{-3, 0.5f, 0});
    Seconds(1.5f);
    EXPECT_EQ(hero.m_CurrentAniName, "ClimbDown");
    EXPECT_FALSE(Find("Ladder/DownTrigger").ActiveSelf());
    Seconds(6);
    EXPECT_NEAR(At(hero).y, 0, 0.05f);
    EXPECT_LT(std::fabs(At(hero).x + 3), GameMain::HumanoidElement::ArrivalDistance);
}

}  // namespace CharacterTest
