// Coins: what their contacts report, and the victory flight that takes them one by one into the hero.
#include <cmath>
#include <map>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/mechanisms/CoinElement.h"
#include "game/mechanisms/StoneElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::CoinElement;

// The owner the level runs its sequences on.
struct Host : Component {};

class CoinRig : public MechanismRig {
protected:
    CoinElement& MakeCoin(Vec2 at) { return *Spawn("Coin", at).GetComponent<CoinElement>(); }
    // An interaction element standing still where code puts it, its contact volume a circle.
    GameMain::StoneElement& MakeTarget(const std::string& name, Vec2 at) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(Vec3(at));
        auto& volume = object.AddComponent<CircleCollider>();
        volume.SetIsTrigger(true);
        auto& element = object.AddComponent<GameMain::StoneElement>();
        element.m_Trigger = &volume;
        return element;
    }

    Host& host = world.CreateObject("Procedure").AddComponent<Host>();
    EventTally<GameMain::CoinElementEventArgs> m_Reports{bus};
};

TEST_F(CoinRig, EveryActiveCoinIsListedInTheOrderItBecameActive) {
    CoinElement& a = MakeCoin({-1, 0});
    CoinElement& b = MakeCoin({1, 0});
    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    ASSERT_EQ(CoinElement::AllCoins().size(), 2u);
    EXPECT_EQ(CoinElement::AllCoins()[0], &b);
    EXPECT_EQ(CoinElement::AllCoins()[1], &a);
    world.Destroy(b.Owner());
    Frames(1);
    ASSERT_EQ(CoinElement::AllCoins().size(), 1u);
}

TEST_F(CoinRig, ATouchedInteractionElementIsReportedOnceOnTheNextDispatch) {
    CoinElement& coin = MakeCoin({0, 0});
    auto& stone = MakeTarget("Stone", {0, 0.3f});
    world.FixedStep();
    EXPECT_EQ(m_Reports.Count(), 0);
    const GameMain::BaseInteractionElement* target = nullptr;
    m_Reports.OnRecord = [&](const GameMain::CoinElementEventArgs& e) { target = e.TargetElement(); };
    bus.Update();
    ASSERT_EQ(m_Reports.Count(), 1);
    EXPECT_EQ(m_Reports.Senders[0], &coin);
    EXPECT_EQ(target, &stone);
}

TEST_F(CoinRig, CoinsTouchingEachOtherOrPlainWallsReportNothing) {
    MakeCoin({0, 0});
    MakeCoin({0.2f, 0});
    Wall("Wall", {-0.3f, 0}, {0.4f, 2}, "Untagged");
    Frames(3);
    EXPECT_EQ(m_Reports.Count(), 0);
}

// A coin that drops onto the floor with a sideways push stops close by, so coins poured onto a ledge lie
// where the player saw them fall instead of rolling off it (or onto a lift that flings them).
TEST_F(CoinRig, ACoinPushedSidewaysOntoTheFloorStopsCloseBy) {
    physics.SetGravity({0, -9.81f});
    Wall("Floor", {0, -0.4f}, {40, 0.4f}, "Untagged");
    CoinElement& coin = MakeCoin({0, 0.6f});
    Frames(2);  // into the physics world
    coin.Owner().GetComponent<RigidBody>()->SetVelocity({2, 0, 0});
    Seconds(3);
    const RigidBody& body = *coin.Owner().GetComponent<RigidBody>();
    EXPECT_LT(coin.GetTransform().Position().x, 2);  // a rolling coin is 4 away and still going
    EXPECT_LT(std::abs(body.Velocity().x), 0.05f);
}

TEST_F(CoinRig, WithoutActiveCoinsTheFlightEndsAtOnce) {
    CoinElement& coin = MakeCoin({0, 0});
    coin.Owner().SetActive(false);
    auto& hero = MakeTarget("Hero", {0, -3});
    const SequenceHandle flight = host.StartSequence(CoinElement::FlyCoins(hero));
    EXPECT_FALSE(world.GetScheduler().IsRunning(flight));
}

TEST_F(CoinRig, CoinsLeaveOneByOneSkippingThoseGoneAndLandWhereTheHeroWas) {
    std::vector<CoinElement*> coins;
    for (int i = 0; i < 5; ++i) coins.push_back(&MakeCoin({-2.0f + static_cast<float>(i), 3}));
    auto& hero = MakeTarget("Hero", {0, -3});
    Frames(1);
    const double start = Now();
    const SequenceHandle flight = host.StartSequence(CoinElement::FlyCoins(hero));
    coins[1]->Owner().SetActive(false);
    coins[3]->Owner().SetActive(false);

    std::map<CoinElement*, double> left;
    auto watch = [&] {
        for (CoinElement* coin : coins)
            if (!coin->CanTrigger() && !left.count(coin)) left[coin] = Now();
    };
    watch();
    Seconds(0.05f);
    watch();
    hero.GetTransform().SetPosition({2, -3, 0});  // after the first coin left
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        watch();
    }
    EXPECT_FALSE(world.GetScheduler().IsRunning(flight));
    ASSERT_EQ(left.size(), 3u);
    EXPECT_DOUBLE_EQ(left[coins[0]], start);
    EXPECT_NEAR(left[coins[2]] - start, CoinElement::FlyInterval, 1.5 * FrameTime);
    EXPECT_NEAR(left[coins[4]] - start, 2 * CoinElement::FlyInterval, 1.5 * FrameTime);
    // Each went to where the hero's contact volume was centred as it left, and stopped there.
    EXPECT_NEAR(coins[0]->GetTransform().Position().x, 0, 1e-4f);
    EXPECT_NEAR(coins[0]->GetTransform().Position().y, -3, 1e-4f);
    EXPECT_NEAR(coins[4]->GetTransform().Position().x, 2, 1e-4f);
    EXPECT_NEAR(coins[1]->GetTransform().Position().y, 3, 1e-4f);
    for (CoinElement* coin : {coins[0], coins[2], coins[4]}) {
        EXPECT_FALSE(coin->Owner().ActiveSelf());
        EXPECT_TRUE(coin->Rigidbody()->IsKinematic());
    }
    EXPECT_TRUE(CoinElement::AllCoins().empty());
    EXPECT_EQ(m_Reports.Count(), 0);  // flying coins report nothing, not even the hero they reach
}

}  // namespace
}  // namespace MechanismTest
