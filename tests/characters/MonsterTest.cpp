// Monsters: the search for prey (floor, line of sight, order of the lists, falling and dead prey, hunted
// and unhunted monsters, no re-order within 0.01), fights between monsters, contacts reported to the
// level, and the hold of animations after an attack.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "characters/CharacterRig.h"
#include "mechanisms/EventTally.h"

using MechanismTest::EventTally;
#include "game/characters/MonsterElement.h"
#include "game/play/ElementEvents.h"

namespace CharacterTest {

using Engine::Vec3;
using GameMain::MonsterElement;
using GameMain::RoleElement;
using GameMain::WomanElement;

class MonsterTest : public CharacterRig {
protected:
    // Everything stands on one long floor at y = 0, named by path.
    void Stage(std::string_view objects) {
        Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Floor("Ground", -20, 20, 0), objects));
        Steps(10);
    }
    MonsterElement& Monster(std::string_view name) { return Element<MonsterElement>(name); }
    // Where the walk ordered by the last search goes, in x; none when it stands.
    static std::optional<float> Heading(const MonsterElement& monster) {
        if (!monster.TargetPos()) return std::nullopt;
        return monster.TargetPos()->x;
    }
};

TEST_F(MonsterTest, PreyOnItsFloorIsWithinHightOffsetOfItsContactVolumesCentre) {
    struct Case {
        float Below;  // how far the hero's contact volume centre lies below the monster's
        bool Hunted;
    };
    const float offset = Constants().HightOffset();
    const Case cases[] = {
        {offset - 0.01f, true}, {offset, false}, {-(offset - 0.01f), true}, {-offset, false}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{0} below", c.Below));
        // Each case floats in the air far above the last, held where the test puts it.
        const float height = 10.0f * ++i;
        const std::string goblinName = fmt::format("Goblin{0}", i), heroName = fmt::format("Hero{0}", i);
        Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Instance(goblinName, "Goblin", 0, height),
                         Instance(heroName, "Role", 3, height)));
        MonsterElement& goblin = Monster(goblinName);
        RoleElement& hero = Element<RoleElement>(heroName);
        for (GameMain::HumanoidElement* held : {static_cast<GameMain::HumanoidElement*>(&goblin),
                                                static_cast<GameMain::HumanoidElement*>(&hero)}) {
            held->Rigidbody()->SetUseGravity(false);
            held->PauseHumanoidAction();
        }
        const auto below = [&] { return goblin.GetTriggerCenter().y - hero.GetTriggerCenter().y; };
        const auto lift = [&](float dy) {
            hero.GetTransform().SetPosition(hero.GetTransform().Position() + Vec3{0, dy, 0});
            Steps(1);
        };
        lift(below() - c.Below);
        // Positions are floats: an "exactly" case is placed at the first difference the monster's own
        // arithmetic does not read as smaller.
        const bool exact = std::fabs(c.Below) == offset;
        for (int tries = 0; exact && tries < 40 && std::fabs(below()) < offset; ++tries)
            lift(c.Below > 0 ? -2e-6f : 2e-6f);
        ASSERT_NEAR(below(), c.Below, 1e-5f);
        goblin.UpdateAttack();
        EXPECT_EQ(Heading(goblin).has_value(), c.Hunted);
    }
}

TEST_F(MonsterTest, AWallHidesThePreyAndAShapeOnAnotherLayerDoesNot) {
    struct Case {
        std::string_view Layer;
        bool Hunted;
    };
    int i = 0;
    for (const Case c :
         {Case{"Wall", false}, Case{"Default", true}, Case{"Bolt", false}, Case{"Stone", false}}) {
        SCOPED_TRACE(c.Layer);
        // Each case on a floor of its own, far above the last.
        const float height = 10.0f * ++i;
        const std::string goblinName = fmt::format("Goblin{0}", i);
        Load(fmt::format(R"({{"objects": [{0}, {1}, {2},
                 {{"name": "Between{5}", "layer": "{3}", "position": [2, {4}],
                   "components": [{{"type": "BoxCollider", "m_Size": [0.2, 1]}}]}}]}})",
                         Floor(fmt::format("Floor{0}", i), -10, 10, height),
                         Instance(goblinName, "Goblin", 0, height),
                         Instance(fmt::format("Hero{0}", i), "Role", 4, height), c.Layer, height + 0.7f, i));
        Steps(10);
        Monster(goblinName).UpdateAttack();
        EXPECT_EQ(Heading(Monster(goblinName)).has_value(), c.Hunted);
    }
}

TEST_F(MonsterTest, GoesForTheHeroBeforeTheCompanionAndPassesOverAFallingHero) {
    Stage(Instance("Companion", "Woman", -4, 0) + "," + Instance("Goblin", "Goblin", 0, 0) + "," +
          Instance("Hero", "Role", 5, 0));
    MonsterElement& goblin = Monster("Goblin");
    goblin.UpdateAttack();
    ASSERT_TRUE(Heading(goblin));
    EXPECT_NEAR(*Heading(goblin), Element<RoleElement>("Hero").GetTransform().Position().x, 1e-4f);

    // The hero steps off into the air: a falling hero is no prey, the companion behind is.
    RoleElement& hero = Element<RoleElement>("Hero");
    Load(fmt::format(R"({{"objects": [{0}]}})", Floor("Pit", 25, 35, -50)));
    hero.GetTransform().SetPosition({30, 0.3f, 0});
    Steps(3);
    ASSERT_TRUE(hero.IsFalling());
    hero.PauseHumanoidAction();
    hero.GetTransform().SetPosition({5, 0.3f, 0});
    Steps(1);
    goblin.UpdateAttack();
    ASSERT_TRUE(Heading(goblin));
    EXPECT_NEAR(*Heading(goblin), -4, 0.05f);
}

TEST_F(MonsterTest, NoPreyInSightStopsTheWalkAndShowsIdle) {
    Stage(Instance("Goblin", "Goblin", 0, 0) + "," + Instance("Hero", "Role", 4, 0));
    MonsterElement& goblin = Monster("Goblin");
    goblin.UpdateAttack();
    Steps(5);
    ASSERT_TRUE(goblin.IsMoving());
    Element<RoleElement>("Hero").SetDead();
    goblin.UpdateAttack();
    EXPECT_FALSE(goblin.IsMoving());
    EXPECT_FALSE(Heading(goblin));
    EXPECT_EQ(goblin.m_CurrentAniName, "Idle");
}

TEST_F(MonsterTest, AVisibleMonsterOfATypeItDoesNotHuntEndsTheSearchAndKeepsTheWalk) {
    // A skeleton (type 2) hunts goblins (type 1) but not ogres (type 3).
    Stage(Instance("Skeleton", "Skeleton", 0, 0) + "," + Instance("Ogre", "Ogre", 3, 0) + "," +
          Instance("Goblin", "Goblin", -3, 0));
    MonsterElement& skeleton = Monster("Skeleton");
    EXPECT_TRUE(skeleton.CheckCanAttackMonster(1));
    EXPECT_FALSE(skeleton.CheckCanAttackMonster(3));
    EXPECT_FALSE(skeleton.CheckCanAttackMonster(4));  // no such type: logged, hunted by nobody
    skeleton.MoveTo(Vec3{8, 0, 0});
    Steps(3);
    ASSERT_TRUE(skeleton.IsMoving());
    // The ogre stands in the list before the goblin (switched on first): the search ends on it.
    skeleton.UpdateAttack();
    ASSERT_TRUE(Heading(skeleton));
    EXPECT_EQ(*Heading(skeleton), 8);
    EXPECT_TRUE(skeleton.IsMoving());

    // With the ogre gone from sight the goblin is hunted.
    Find("Ogre").SetActive(false);
    skeleton.UpdateAttack();
    ASSERT_TRUE(Heading(skeleton));
    EXPECT_NEAR(*Heading(skeleton), -3, 0.05f);
}

TEST_F(MonsterTest, AWalkToThePreyIsReAimedOnlyWhenThePreyMovedMoreThanAHundredth) {
    Stage(Instance("Goblin", "Goblin", 0, 0) + "," + Instance("Hero", "Role", 4, 0));
    MonsterElement& goblin = Monster("Goblin");
    RoleElement& hero = Element<RoleElement>("Hero");
    hero.PauseHumanoidAction();
    goblin.UpdateAttack();
    Steps(3);
    ASSERT_TRUE(goblin.IsMoving());
    const float first = *Heading(goblin);
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + Vec3{0.009f, 0, 0});
    goblin.UpdateAttack();
    EXPECT_EQ(*Heading(goblin), first);
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + Vec3{0.02f, 0, 0});
    goblin.UpdateAttack();
    EXPECT_NEAR(*Heading(goblin), first + 0.029f, 1e-4f);
}

TEST_F(MonsterTest, SearchesAboutOnceASecondOfFrameTime) {
    Stage(Instance("Goblin", "Goblin", 0, 0) + "," + Instance("Hero", "Role", 4, 0));
    MonsterElement& goblin = Monster("Goblin");
    Seconds(0.95f);
    EXPECT_FALSE(Heading(goblin));
    Seconds(0.1f);
    EXPECT_TRUE(Heading(goblin));
}

TEST_F(MonsterTest, AMonsterKillsAHuntedMonsterItTouchesAndLeavesOthersAlone) {
    // The ogre hunts the goblin; the goblin hunts nobody, so touching the ogre does it no good.
    Stage(Instance("Ogre", "Ogre", 0, 0) + "," + Instance("Goblin", "Goblin", 2.5f, 0));
    MonsterElement& ogre = Monster("Ogre");
    MonsterElement& goblin = Monster("Goblin");
    EventTally<GameMain::MonsterElementEventArgs> reported(m_Event);
    ogre.UpdateAttack();
    for (int i = 0; i < 200 && !goblin.IsDead(); ++i) Frames(1);
    ASSERT_TRUE(goblin.IsDead());
    EXPECT_FALSE(goblin.CanTrigger());
    EXPECT_EQ(goblin.m_CurrentAniName, "Dead");
    EXPECT_EQ(ogre.m_CurrentAniName, "Attack");
    EXPECT_FALSE(ogre.IsDead());
    EXPECT_TRUE(ogre.CanTrigger());
    Frames(5);
    EXPECT_EQ(reported.Count(), 0);  // a fight is settled without the level
}

TEST_F(MonsterTest, ADeadMonsterIsNeitherAContactNorAnObstacleForTheLiving) {
    Stage(Instance("Hero", "Role", -3, 0) + "," + Instance("Goblin", "Goblin", 0, 0));
    MonsterElement& goblin = Monster("Goblin");
    goblin.SetDead();
    goblin.DisableInteraction();
    EventTally<GameMain::RoleElementEventArgs> reported(m_Event);
    RoleElement& hero = Element<RoleElement>("Hero");
    hero.MoveTo(Vec3{3, 0.5f, 0});
    Seconds(4);
    EXPECT_GT(hero.GetTransform().Position().x, 2.9f);
    EXPECT_EQ(reported.Count(), 0);
}

TEST_F(MonsterTest, TouchingTheHeroIsReportedWithTheHeroAsTarget) {
    Stage(Instance("Goblin", "Goblin", 0, 0) + "," + Instance("Hero", "Role", 2, 0));
    const GameMain::BaseInteractionElement* target = nullptr;
    EventTally<GameMain::MonsterElementEventArgs> reported(m_Event);
    reported.OnRecord = [&](const GameMain::MonsterElementEventArgs& e) { target = e.TargetElement(); };
    Monster("Goblin").UpdateAttack();
    for (int i = 0; i < 200 && !target; ++i) Frames(1);
    EXPECT_EQ(target, &Element<RoleElement>("Hero"));
    EXPECT_EQ(reported.Senders.front(), &Monster("Goblin"));
}

TEST_F(MonsterTest, AnimationsAskedForWithinTheAttackHoldWaitForItsEnd) {
    Stage(Instance("Goblin", "Goblin", 0, 0));
    MonsterElement& goblin = Monster("Goblin");
    const Engine::Animator& animator = *goblin.m_Animator;
    goblin.PlayAnimation("Attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    Seconds(0.3f);
    goblin.PlayAnimation("Dead");
    EXPECT_EQ(goblin.m_CurrentAniName, "Dead");
    Seconds(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    Seconds(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Dead");

    // Two asked for within a new hold: only the last one shows.
    goblin.PlayAnimation("Attack");
    Frames(1);
    goblin.PlayAnimation("Run");
    goblin.PlayAnimation("Idle");
    Seconds(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    Seconds(0.35f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

}  // namespace CharacterTest
