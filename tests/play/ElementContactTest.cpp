/*
 * Checks the rule that turns a touched shape into a contact record: which shapes are skipped by
 * tag, which element counts as the target, and when subscribers hear of it. The fixture subscribes
 * one static handler to coin and treasure events, and it writes each record into a shared list.
 * Tests call the rule directly or let physics trigger it, run a frame to deliver queued records,
 * then compare the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "framework/event/EventBus.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"
#include "play/LevelRig.h"

namespace {

using GameMain::ElementContact;
using GameMain::ElementId;
using GameMain::GameEntry;
using GameMain::TagTest;

// Writes down the target of every coin and treasure record it is handed, as "Coin Target".
struct RecordLog {
    // Static because the handler is subscribed as a plain function. It outlives each test, so
    // SetUp empties it.
    static inline std::vector<std::string> Seen;

    static void OnRecord(Framework::EventSender, const Framework::EventArgs& e) {
        // The reference cast throws if an event that is no interaction record ever arrives, while
        // the pointer cast below just gives null. Anything but a treasure record is therefore
        // written down as "Coin", so a third subscribed type would need its own name here.
        const auto& record = dynamic_cast<const GameMain::BaseInteractionElementEventArgs&>(e);
        const char* kind = dynamic_cast<const GameMain::TreasureElementEventArgs*>(&e) ? "Treasure" : "Coin";
        GameMain::BaseInteractionElement* target = record.TargetElement();
        Seen.push_back(std::string(kind) + " " + (target ? target->Owner().Name() : "none"));
    }
};

// A coin-like element that reports every shape entering its contact volume by the contact rule.
class Reporter final : public GameMain::BaseInteractionElement {
public:
    // Runs inside the physics callback with the reporter's own tag: tagged "Coin", it ignores
    // other shapes tagged "Coin".
    TagTest Test = TagTest::SkipSameTag;
    GameMain::ElementId ElementId() const override { return GameMain::ElementId::Coin; }
    void OnTriggerEnter(Engine::Collider& other) override {
        ElementContact::Report<GameMain::CoinElementEventArgs>(*this, other, Test);
    }
};

class ElementContactTest : public PlayTest::LevelRig {
protected:
    // Both subscriptions are matched in TearDown by the same event id and handler; a new one here
    // needs its counterpart there.
    void SetUp() override {
        StartLevel();
        RecordLog::Seen.clear();
        GameEntry::Event()->Subscribe(GameMain::CoinElementEventArgs::EventId(), &RecordLog::OnRecord);
        GameEntry::Event()->Subscribe(GameMain::TreasureElementEventArgs::EventId(), &RecordLog::OnRecord);
    }
    void TearDown() override {
        GameEntry::Event()->Unsubscribe(GameMain::CoinElementEventArgs::EventId(), &RecordLog::OnRecord);
        GameEntry::Event()->Unsubscribe(GameMain::TreasureElementEventArgs::EventId(), &RecordLog::OnRecord);
    }

    // A plain shape (no element) named name, tagged tag, under parent.
    Engine::BoxCollider& Shape(const std::string& name, const std::string& tag,
                               Engine::Transform* parent = nullptr) {
        // The object gets a collider but no element, so a target can only be found on its
        // ancestors.
        Engine::SceneObject& object = World().CreateObject(name, parent);
        object.SetTag(tag);
        return object.AddComponent<Engine::BoxCollider>();
    }
};

struct TagCase {
    const char* Name;
    const char* OtherTag;
    TagTest Test;
    bool Publishes;
};

// The first and third cases have equal tags and differ only in the test asked for, which shows
// that the tag alone does not stop a record.
TEST_F(ElementContactTest, TheTagTestSkipsOnlySameTagShapesAndOnlyWhenAsked) {
    const TagCase cases[] = {
        {"coin meets coin", "Coin", TagTest::SkipSameTag, false},
        {"coin meets hero", "Role", TagTest::SkipSameTag, true},
        {"hero-like reporter meets its own tag", "Coin", TagTest::None, true},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordLog::Seen.clear();
        auto& coin = AddElement("Coin", NextSpot(), "Coin");
        auto& other = AddProbe(ElementId::Role, "Other");
        other.Owner().SetTag(c.OtherTag);
        // The result is non-null exactly when a record was published, so the caller learns the
        // outcome before the queue delivers it.
        EXPECT_EQ(
            ElementContact::Report<GameMain::CoinElementEventArgs>(coin, *other.m_Trigger, c.Test) != nullptr,
            c.Publishes);
        Frames(1);
        EXPECT_EQ(RecordLog::Seen,
                  c.Publishes ? std::vector<std::string>{"Coin Other"} : std::vector<std::string>{});
        // Both objects go before the next case, which makes its own pair.
        World().Destroy(coin.Owner());
        World().Destroy(other.Owner());
        Frames(1);
    }
}

TEST_F(ElementContactTest, TheTargetIsTheNearestElementOnTheShapeOrAnAncestor) {
    auto& coin = AddElement("Coin", NextSpot(), "Coin");
    auto& hero = AddProbe(ElementId::Role, "Hero");
    auto& inner = AddProbe(ElementId::Monster, "Inner");
    // The chain is Limb under Inner under Hero. Both ancestors are elements, so the search must
    // stop at Inner, the first one going up, and not run on to Hero.
    inner.Owner().GetTransform().SetParent(&hero.GetTransform());
    Engine::BoxCollider& limb = Shape("Limb", "Untagged", &inner.GetTransform());
    Engine::BoxCollider& wall = Shape("Wall", "Untagged");

    EXPECT_EQ(ElementContact::FindTarget(limb), &inner);
    EXPECT_EQ(ElementContact::Report<GameMain::CoinElementEventArgs>(coin, wall), nullptr);
    Frames(1);
    EXPECT_TRUE(RecordLog::Seen.empty()) << "a shape of no element is no contact";
}

TEST_F(ElementContactTest, TreasureRecordsArriveBeforeThePublishReturnsOthersWithTheQueue) {
    auto& treasure = AddProbe(ElementId::Treasure, "Treasure");
    auto& hero = AddProbe(ElementId::Role, "Hero");
    // The coin record is published first yet arrives last: it waits in the queue for the frame,
    // while the treasure record is handled inside its own Report call. The final order, treasure
    // before coin, shows both.
    Report<GameMain::CoinElementEventArgs>(treasure, hero);
    EXPECT_TRUE(RecordLog::Seen.empty());
    Report<GameMain::TreasureElementEventArgs>(treasure, hero);
    EXPECT_EQ(RecordLog::Seen, std::vector<std::string>{"Treasure Hero"});
    Frames(1);
    EXPECT_EQ(RecordLog::Seen, (std::vector<std::string>{"Treasure Hero", "Coin Hero"}));
}

TEST_F(ElementContactTest, APhysicsContactReportsThroughTheRule) {
    AddElement<Reporter>("Coin", {0, 0}, "Coin");
    auto& hero = AddProbe(ElementId::Role, "Hero", Engine::Vec2{5, 0});
    auto& twin = AddElement("Twin", {-5, 0}, "Coin");
    // One step with the shapes 5 units apart lets physics see them separate, so the moves below
    // produce a fresh entry.
    Steps(1);
    hero.GetTransform().SetPosition({0.2f, 0, 0});
    twin.GetTransform().SetPosition({-0.2f, 0, 0});
    Steps(2);
    Frames(1);
    // Both shapes moved onto the coin, but the twin shares its tag and leaves no record.
    EXPECT_EQ(RecordLog::Seen, std::vector<std::string>{"Coin Hero"});
}

}  // namespace
