/*
 * Drives the level's interaction handlers with reported contacts and checks what they do to the
 * elements, the counters and the level's outcome. A test adds elements to a running level, often
 * swaps in its own matrix and result rows, and calls Report with a sender and a target; the
 * sender's row and the target's column give the result. Most contacts wait in the event queue
 * until a frame runs, while those sent by a treasure take effect within the call. Moments gathers
 * the success and fail events so that their number and order can be compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "framework/datanode/DataNode.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "game/characters/RoleElement.h"
#include "game/characters/WomanElement.h"
#include "game/datatables/DRElementInteraction.h"
#include "game/datatables/DRInteractiveResult.h"
#include "game/mechanisms/TreasureElement.h"
#include "game/play/AttackDirectionSource.h"
#include "game/play/ElementEvents.h"
#include "game/play/GamingStageEventArgs.h"
#include "play/LevelRig.h"

namespace {

using GameMain::ElementId;
using GameMain::GameEntry;

// One row of the interaction matrix: kind row's results, every other column 0.
std::string MatrixRow(ElementId row, std::initializer_list<std::pair<ElementId, int>> results) {
    // A kind's column is its enum value less one, so only kinds numbered 1 to 17 have a cell here;
    // a value of 0 would wrap around and index far outside the array.
    std::array<int, 17> cells{};
    for (auto [kind, result] : results) cells[static_cast<size_t>(kind) - 1] = result;
    std::string line = "\t" + std::to_string(static_cast<int>(row)) + "\tTest";
    for (int cell : cells) line += "\t" + std::to_string(cell);
    return line + "\n";
}

// Result rows of the tests, beside the shipped ones (Id, Disappear, Animation, Victory, Fail, NewElement,
// InteractiveAgain).
constexpr const char* TestResults =
    "\t1\tDies, lost\tFalse\tDead\tFalse\tTrue\t\tFalse\n"
    "\t7\tPicked up\tTrue\t\tFalse\tFalse\t\tFalse\n"
    "\t20\tCoin won\tFalse\tVictory\tTrue\tFalse\t\tTrue\n"
    "\t21\tWon and lost\tFalse\t\tTrue\tTrue\t\tTrue\n"
    "\t22\tPushed\tFalse\t\tFalse\tFalse\t\tTrue\n"
    "\t23\tBurnt away\tTrue\t\tFalse\tFalse\t\tFalse\n";

// An arrow trap's head, pushing along +x.
class ArrowProbe final : public GameMain::BaseInteractionElement, public GameMain::AttackDirectionSource {
public:
    GameMain::ElementId ElementId() const override { return GameMain::ElementId::Weapon; }
    // A unit vector along x, so the push can be read from Velocity().x alone.
    Engine::Vec3 AttackDirection() const override { return {1, 0, 0}; }
};

// Counts the success and fail moments published.
struct Moments {
    // Static because the subscribed handler is a plain function without an object. It therefore
    // outlives a single test, and SetUp has to empty it.
    static inline std::vector<GameMain::GamingStage> Seen;
    static void OnStage(Framework::EventSender, const Framework::EventArgs& e) {
        // The cast to a reference throws std::bad_cast if the event carries other arguments, so a
        // wrong subscription cannot pass unnoticed.
        Seen.push_back(dynamic_cast<const GameMain::GamingStageEventArgs&>(e).Stage());
    }
};

class InteractionHandlersTest : public PlayTest::LevelRig {
protected:
    void SetUp() override {
        // The level has to be up before subscribing, since the event component is reached through
        // the running game.
        StartLevel();
        Moments::Seen.clear();
        GameEntry::Event()->Subscribe(GameMain::GamingStageEventArgs::EventId(), &Moments::OnStage);
    }
    void TearDown() override {
        // Taken off again while the game still exists; the rig ends it only in its destructor.
        GameEntry::Event()->Unsubscribe(GameMain::GamingStageEventArgs::EventId(), &Moments::OnStage);
    }

    GameMain::RoleElement& AddHero() { return AddElement<GameMain::RoleElement>("Hero", NextSpot(), "Role"); }
    // Reads the layer of the object that carries the body, translated to its name by the world's
    // layer table.
    std::string Layer(const GameMain::BaseInteractionElement& element) const {
        return World().Layers().LayerToName(element.Rigidbody()->Owner().Layer());
    }
    void UseTestResults() { ReplaceRows<GameMain::DRInteractiveResult>(TestResults); }
    // Gives -1 for a counter that was never written, which no real count can equal.
    int Counter(std::string_view key) const { return GameEntry::DataNode()->Get(key, -1); }
};

// Both sides report the contact, and each record is looked up in its own sender's row. The hero's
// row kills him, while the lava's record must leave the lava active and able to trigger.
TEST_F(InteractionHandlersTest, AHeroTouchingLavaDiesSmokesAndDissolvesByItsOwnRow) {
    auto& hero = AddHero();
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    Report<GameMain::RoleElementEventArgs>(hero, lava);
    Report<GameMain::MagmaElementEventArgs>(lava, hero);  // the shipped lava row has nothing for a hero
    Frames(1);

    EXPECT_TRUE(hero.IsDead());
    EXPECT_EQ(hero.m_CurrentAniName, "Dead");
    EXPECT_FALSE(hero.CanTrigger());
    EXPECT_EQ(Layer(hero), "OnlyPhysics");
    EXPECT_TRUE(hero.IsDissolve) << "dead when the smoke shows, so it dissolves";
    EXPECT_TRUE(Level().Outcome().FailPending());
    EXPECT_TRUE(lava.CanTrigger());
    EXPECT_TRUE(lava.Owner().ActiveSelf());
    EXPECT_TRUE(RunUntil([] { return GameEntry::Entity()->EntityCount() == 1; }, 10)) << "the smoke";
}

TEST_F(InteractionHandlersTest, ARecordQueuedBeforeTheSendersVolumeWentOffIsIgnored) {
    auto& hero = AddHero();
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    Report<GameMain::RoleElementEventArgs>(hero, lava);
    // The record is already queued at this point. The trigger goes off before the frame that
    // delivers it, so the handler has to check the sender's state on delivery, not on publishing.
    hero.DisableTrigger();
    Frames(1);
    EXPECT_FALSE(hero.IsDead());
    EXPECT_FALSE(Level().Outcome().FailPending());
}

// With no column for the kind, the lookup ends at result id 0, which is logged as an error; the
// hero must keep his trigger and his life.
TEST_F(InteractionHandlersTest, AKindWithoutAColumnIsAnErrorAndChangesNothing) {
    auto& hero = AddHero();
    auto& poison = AddProbe(ElementId::Poison, "Poison");
    Report<GameMain::RoleElementEventArgs>(hero, poison);
    Frames(1);
    EXPECT_NE(m_Log.Text().find("GetInteractiveResult with invalid id '0'."), std::string::npos);
    EXPECT_TRUE(hero.CanTrigger());
    EXPECT_FALSE(hero.IsDead());
}

// A pour of poison water meets the missing column once per molecule; the error says so once per run.
TEST_F(InteractionHandlersTest, AMissingColumnIsLoggedOncePerLevelRun) {
    auto& hero = AddHero();
    auto countErrors = [this] {
        const std::string text = m_Log.Text();
        int count = 0;
        // Each search starts one character past the last hit, so the loop ends once no further
        // match is left.
        for (size_t at = text.find("invalid id '0'"); at != std::string::npos; at = text.find("invalid id '0'", at + 1))
            ++count;
        return count;
    };
    // Four different probes, so a log limited per element would still show four errors; one error
    // proves that the limit covers the whole run.
    for (int i = 0; i < 4; ++i) Report<GameMain::RoleElementEventArgs>(hero, AddProbe(ElementId::Poison, "Poison"));
    Frames(1);
    EXPECT_EQ(countErrors(), 1);
    // Listening anew forgets which error was logged, so the next contact adds a second one to the
    // same log text.
    Level().Handlers().Listen(false);
    Level().Handlers().Listen(true);  // as a new level run subscribes them
    Report<GameMain::RoleElementEventArgs>(hero, AddProbe(ElementId::Poison, "Poison"));
    Frames(1);
    EXPECT_EQ(countErrors(), 2);
}

TEST_F(InteractionHandlersTest, TheHerosCoinResultAppliesOnExactlyTheGetCoinNumthContact) {
    UseTestResults();
    // The hero's coin cell points to result 20, the test row with Victory set and the "Victory"
    // animation.
    ReplaceRows<GameMain::DRElementInteraction>(MatrixRow(ElementId::Role, {{ElementId::Coin, 20}}));
    SetCoinNums(3, 1);
    auto& hero = AddHero();
    struct Step {
        int Contacts;
        bool SuccessPending;
        const char* SafeAniName;  // what the hero is to play once it stands
    };
    // With GetCoinNum 3, contacts 1 and 2 only count. Contact 3 applies the result, and contact 4
    // raises the counter to 4 without applying it again, while the success stays pending.
    const Step steps[] = {{1, false, ""}, {2, false, ""}, {3, true, "Victory"}, {4, true, ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Contacts);
        auto& coin = AddProbe(ElementId::Coin, "Coin");
        Report<GameMain::RoleElementEventArgs>(hero, coin);
        Frames(1);
        EXPECT_EQ(Counter("Game.CoinRoleInteractiveCount"), step.Contacts);
        EXPECT_EQ(Level().Outcome().SuccessPending(), step.SuccessPending);
        EXPECT_EQ(hero.SafeAniName(), step.SafeAniName);
        hero.m_CurrentAniName.clear();
        // Without this step "Victory" would still be waiting at contact 4, and a second
        // application could not be told from the first.
        Steps(1);  // plays what waited
    }
    Frames(1);
    // A single entry shows that the fourth contact published no further success.
    EXPECT_EQ(Moments::Seen, std::vector{GameMain::GamingStage::SuccessMoment});
}

TEST_F(InteractionHandlersTest, TheLavasCoinResultAppliesOnExactlyTheBurnCoinNumthContact) {
    UseTestResults();
    ReplaceRows<GameMain::DRElementInteraction>(MatrixRow(ElementId::Magma, {{ElementId::Coin, 23}}));
    // BurnCoinNum is 2 and result 23 makes its sender disappear, so the lava survives the first
    // coin and is gone after the second.
    SetCoinNums(1, 2);
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    const bool activeAfter[] = {true, false};
    for (bool active : activeAfter) {
        auto& coin = AddProbe(ElementId::Coin, "Coin");
        Report<GameMain::MagmaElementEventArgs>(lava, coin);
        Frames(1);
        EXPECT_EQ(lava.Owner().ActiveSelf(), active);
    }
    EXPECT_EQ(Counter("Game.CoinMagmaInteractiveCount"), 2);
}

TEST_F(InteractionHandlersTest, VictoryAndFailInOneResultRunBothAndTheFailFormWins) {
    UseTestResults();
    // Result 21 has both Victory and Fail set. Both moments are published, success first, and the
    // failure then takes the place of the waiting success.
    ReplaceRows<GameMain::DRElementInteraction>(MatrixRow(ElementId::End, {{ElementId::Role, 21}}));
    auto& end = AddProbe(ElementId::End, "End");
    auto& hero = AddHero();
    Report<GameMain::EndElementEventArgs>(end, hero);
    Frames(2);
    EXPECT_EQ(Moments::Seen,
              (std::vector{GameMain::GamingStage::SuccessMoment, GameMain::GamingStage::FailMoment}));
    EXPECT_FALSE(Level().Outcome().SuccessPending());
    EXPECT_TRUE(Level().Outcome().FailPending());
}

TEST_F(InteractionHandlersTest, AnArrowPushesEveryCharacterWithTheSameAcceleration) {
    UseTestResults();
    ReplaceRows<GameMain::DRElementInteraction>(MatrixRow(ElementId::Role, {{ElementId::Weapon, 22}}));
    // The gain is 50 * 0.02 = 1 for either mass. A force not scaled by mass would give the heavier
    // hero only 0.25.
    for (float mass : {1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        auto& hero = AddHero();
        hero.Owner().AddComponent<Engine::CircleCollider>().SetRadius(0.3f);  // its solid shape
        hero.Rigidbody()->SetMass(mass);
        auto& arrow = AddElement<ArrowProbe>("Arrow", NextSpot());
        Steps(1);
        Report<GameMain::RoleElementEventArgs>(hero, arrow);
        Frames(1);
        Steps(1);
        // ArrowForce 50 over one step of 0.02 s.
        EXPECT_NEAR(hero.Rigidbody()->Velocity().x, 1.0f, 1e-3f);
        // A push that lasted would bring the speed to 2 after this step.
        Steps(1);
        EXPECT_NEAR(hero.Rigidbody()->Velocity().x, 1.0f, 1e-3f) << "a force of one step, not a lasting one";
    }
}

// No frame runs between the report and the checks, so a handler that waited for the queue would
// fail here. The hero takes no part in the contact but has to be present, as he plays the failure.
TEST_F(InteractionHandlersTest, ATreasureContactIsSettledBeforeThePublishReturns) {
    auto& hero = AddHero();
    auto& treasure = AddElement<GameMain::TreasureElement>("Treasure", NextSpot(), "Treasure");
    auto& laser = AddProbe(ElementId::Laser, "Laser");
    Report<GameMain::TreasureElementEventArgs>(treasure, laser);
    EXPECT_TRUE(Level().Outcome().FailPending());
    EXPECT_TRUE(treasure.IsDissolve());
    EXPECT_EQ(hero.m_CurrentAniName, "Fail02") << "the first hero shows the failure";
}

TEST_F(InteractionHandlersTest, ATreasureStandsUpBeforeItsAnimation) {
    auto& hero = AddHero();
    auto& treasure = AddElement<GameMain::TreasureElement>("Treasure", NextSpot(), "Treasure");
    // Tilted by 30 degrees first, so that the default rotation afterwards proves the treasure was
    // set upright.
    treasure.GetTransform().SetRotation(Engine::Quat::FromZ(30));
    Report<GameMain::TreasureElementEventArgs>(treasure, hero);
    EXPECT_EQ(treasure.GetTransform().Rotation(), Engine::Quat{});
    EXPECT_EQ(treasure.m_CurrentAniName, "Open");
    EXPECT_FALSE(treasure.CanTrigger());
}

// The woman's record is the only one sent. She is the one who dies, yet the failure animation
// appears on the hero, who touched nothing.
TEST_F(InteractionHandlersTest, ACompanionsFailureKillsHerAndTheHeroShowsIt) {
    auto& hero = AddHero();
    auto& woman = AddElement<GameMain::WomanElement>("Woman", NextSpot(), "Woman");
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    Report<GameMain::WomanElementEventArgs>(woman, lava);
    Frames(1);
    EXPECT_TRUE(woman.IsDead());
    EXPECT_EQ(hero.m_CurrentAniName, "Fail02");
    EXPECT_TRUE(Level().Outcome().FailPending());
}

// Both coins send the same kind of record, and the target alone decides: the hero makes his coin
// vanish quietly, the lava leaves smoke. One entity in all shows that the picked coin added none.
TEST_F(InteractionHandlersTest, APickedUpCoinLeavesAndABurntOneSmokes) {
    auto& hero = AddHero();
    auto& picked = AddProbe(ElementId::Coin, "Picked");
    auto& burnt = AddProbe(ElementId::Coin, "Burnt");
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    Report<GameMain::CoinElementEventArgs>(picked, hero);
    Report<GameMain::CoinElementEventArgs>(burnt, lava);
    Frames(1);
    EXPECT_FALSE(picked.Owner().ActiveSelf());
    EXPECT_FALSE(picked.CanTrigger());
    EXPECT_FALSE(burnt.Owner().ActiveSelf());
    EXPECT_TRUE(RunUntil([] { return GameEntry::Entity()->EntityCount() == 1; }, 10))
        << "one smoke, for the burnt";
}

}  // namespace
