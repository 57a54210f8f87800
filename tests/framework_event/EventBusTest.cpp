/*
 * Checks how an EventBus queues records, delivers them and returns them to their pools. A record
 * is taken from its class's pool by Create, filled, and given to Fire, which waits for Update, or
 * to FireNow, which delivers before returning; afterwards it is cleared and free for reuse. Most
 * tests use listeners that write into one shared journal, so the order of delivery can be compared
 * as a list. The last group changes the subscriptions from inside a handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventBus.h"
#include "framework/event/PooledEventArgs.h"

namespace {

using Framework::EventArgs;
using Framework::EventBus;
using Framework::EventHandler;
using Framework::EventSender;
using testing::ElementsAre;
using testing::IsEmpty;

class NumberEventArgs : public Framework::PooledEventArgs<NumberEventArgs> {
public:
    int Value = 0;
    std::string Note;  // never set by Create: shows whether Clear ran before reuse

    // The record belongs to the pool, hence the reference. Whoever creates one must fire it, as
    // that is what brings it back.
    static NumberEventArgs& Create(int value) {
        NumberEventArgs& e = Take();
        e.Value = value;
        return e;
    }
    // Has to reset every field, Note included, or the next user of the record would see old
    // values.
    void Clear() override {
        Value = 0;
        Note.clear();
    }
};

class WordEventArgs : public Framework::PooledEventArgs<WordEventArgs> {
public:
    std::string Word;

    static WordEventArgs& Create(std::string word) {
        WordEventArgs& e = Take();
        e.Word = std::move(word);
        return e;
    }
    void Clear() override { Word.clear(); }
};

// Finds the class by a cast, so one listener can journal either kind of record.
std::string Describe(const EventArgs& e) {
    if (auto* number = dynamic_cast<const NumberEventArgs*>(&e)) return std::to_string(number->Value);
    if (auto* word = dynamic_cast<const WordEventArgs*>(&e)) return word->Word;
    return "?";
}

// A subscriber that writes "name:record" into a shared journal and then runs an optional action.
struct Listener {
    std::string Name;
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> Action;
    EventSender LastSender = nullptr;

    void OnEvent(EventSender sender, const EventArgs& e) {
        LastSender = sender;
        // Journals before running the action, so an action already sees its own record in the
        // journal.
        Journal->push_back(Name + ":" + Describe(e));
        if (Action) Action();
    }
    // The handler holds this listener's address. Each call builds a new one, but the bus compares
    // function and object, so a fresh handler can be used to unsubscribe.
    EventHandler Handler() { return EventHandler::Bind<&Listener::OnEvent>(this); }
};

class EventBusTest : public testing::Test {
protected:
    Listener& Add(const std::string& name, int id = NumberEventArgs::EventId()) {
        // Held by pointer so that a listener keeps its address when the vector grows; the handlers
        // and the references returned here depend on it.
        m_Listeners.push_back(std::make_unique<Listener>(Listener{name, &m_Journal}));
        m_Bus.Subscribe(id, m_Listeners.back()->Handler());
        return *m_Listeners.back();
    }

    EventBus m_Bus;
    std::vector<std::string> m_Journal;
    std::vector<std::unique_ptr<Listener>> m_Listeners;
};

TEST(EventIdTest, EachRecordClassHasItsOwnStableId) {
    EXPECT_NE(NumberEventArgs::EventId(), WordEventArgs::EventId());
    EXPECT_EQ(NumberEventArgs::EventId(), NumberEventArgs::EventId());
    NumberEventArgs& record = NumberEventArgs::Create(1);
    EXPECT_EQ(record.Id(), NumberEventArgs::EventId());
    EventBus().FireNow(nullptr, record);  // hands it back to its pool
}

TEST_F(EventBusTest, QueuedRecordsWaitForUpdateAndArriveInFiringOrder) {
    Add("n");
    Add("w", WordEventArgs::EventId());
    m_Bus.Fire(nullptr, NumberEventArgs::Create(1));
    m_Bus.Fire(nullptr, WordEventArgs::Create("two"));
    m_Bus.Fire(nullptr, NumberEventArgs::Create(3));
    EXPECT_THAT(m_Journal, IsEmpty());
    EXPECT_EQ(m_Bus.QueuedCount(), 3u);

    m_Bus.Update();
    EXPECT_THAT(m_Journal, ElementsAre("n:1", "w:two", "n:3"));
    EXPECT_EQ(m_Bus.QueuedCount(), 0u);
}

// The record fired with FireNow overtakes the one already queued, which stays in the queue until
// Update.
TEST_F(EventBusTest, FireNowDeliversBeforeReturning) {
    Add("n");
    m_Bus.Fire(nullptr, NumberEventArgs::Create(1));
    m_Bus.FireNow(nullptr, NumberEventArgs::Create(2));
    EXPECT_THAT(m_Journal, ElementsAre("n:2"));
    m_Bus.Update();
    EXPECT_THAT(m_Journal, ElementsAre("n:2", "n:1"));
}

TEST_F(EventBusTest, RecordsFiredDuringUpdateWaitForTheNextOne) {
    Listener& chain = Add("n");
    chain.Action = [&] {
        // True only for the first record, as the journal then holds just "n:1". Without the
        // condition each delivery would fire another record.
        if (m_Journal.size() == 1) m_Bus.Fire(nullptr, NumberEventArgs::Create(2));
    };
    m_Bus.Fire(nullptr, NumberEventArgs::Create(1));
    m_Bus.Update();
    EXPECT_THAT(m_Journal, ElementsAre("n:1"));
    m_Bus.Update();
    EXPECT_THAT(m_Journal, ElementsAre("n:1", "n:2"));
}

// The pool is shared by the whole process, so earlier tests may have left records in it. The
// checks compare counts instead of expecting fixed numbers.
TEST_F(EventBusTest, DeliveredRecordsAreClearedAndReused) {
    Add("n");
    auto& pool = Framework::EventPool<NumberEventArgs>::Instance();
    NumberEventArgs& first = NumberEventArgs::Create(1);
    first.Note = "kept?";
    m_Bus.Fire(nullptr, first);
    m_Bus.Update();
    const std::size_t created = pool.CreatedCount();

    NumberEventArgs& second = NumberEventArgs::Create(2);
    // When several records are free, this needs the pool to give out the one returned last.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.Note, "");
    m_Bus.FireNow(nullptr, second);
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 3; ++i) m_Bus.Fire(nullptr, NumberEventArgs::Create(i));
        m_Bus.Update();
    }
    // At most three records are out at a time, so five frames of three need no more than three in
    // all, or the number made earlier if that was higher.
    EXPECT_EQ(pool.CreatedCount(), std::max<std::size_t>(created, 3));
    EXPECT_EQ(pool.FreeCount(), pool.CreatedCount());
}

TEST_F(EventBusTest, RecordWithoutHandlersStillGoesBackToItsPool) {
    auto& pool = Framework::EventPool<WordEventArgs>::Instance();
    WordEventArgs& record = WordEventArgs::Create("unheard");
    m_Bus.Fire(nullptr, record);
    m_Bus.Update();
    EXPECT_EQ(pool.FreeCount(), pool.CreatedCount());
    // The record can still be read because the pool keeps it alive, and it is already empty:
    // clearing happens on the way back, not at the next Create.
    EXPECT_EQ(record.Word, "");
}

TEST_F(EventBusTest, QueuedRecordsOfADestroyedBusGoBackToTheirPools) {
    auto& pool = Framework::EventPool<WordEventArgs>::Instance();
    {
        EventBus bus;
        bus.Fire(nullptr, WordEventArgs::Create("a"));
        bus.Fire(nullptr, WordEventArgs::Create("b"));
        // Two records are out while they wait in the queue. They must come back when the bus is
        // destroyed, though nobody received them.
        EXPECT_EQ(pool.FreeCount() + 2, pool.CreatedCount());
    }
    EXPECT_EQ(pool.FreeCount(), pool.CreatedCount());
}

// A second delivery would read a record that had been cleared and handed back already.
TEST_F(EventBusTest, ARecordFiredTwiceIsDeliveredOnce) {
    Add("n");
    NumberEventArgs& record = NumberEventArgs::Create(7);
    m_Bus.Fire(nullptr, record);
    m_Bus.Fire(nullptr, record);
    m_Bus.Update();
    EXPECT_THAT(m_Journal, ElementsAre("n:7"));
}

TEST_F(EventBusTest, SenderFreedBeforeDeliveryArrivesAsNone) {
    Listener& listener = Add("n");
    auto kept = std::make_unique<Engine::Object>();
    auto freed = std::make_unique<Engine::Object>();
    m_Bus.Fire(kept.get(), NumberEventArgs::Create(1));
    m_Bus.Update();
    EXPECT_EQ(listener.LastSender, kept.get());

    m_Bus.Fire(freed.get(), NumberEventArgs::Create(2));
    freed.reset();
    m_Bus.Update();
    // The first delivery left the kept sender here, so null proves that the second one arrived
    // without a sender and is not just the starting value.
    EXPECT_EQ(listener.LastSender, nullptr);
}

// A subscriber that lives in the scene graph and may be freed without unsubscribing.
struct SceneListener : Engine::Object {
    int* Calls = nullptr;
    void OnEvent(EventSender, const EventArgs&) { ++*Calls; }
};

// The handler is bound to an Engine::Object, whose end the bus can notice. The listener is freed
// without unsubscribing, and the second record must pass it by.
TEST_F(EventBusTest, FreedSceneObjectHandlerIsNotCalled) {
    int calls = 0;
    auto listener = std::make_unique<SceneListener>();
    listener->Calls = &calls;
    m_Bus.Subscribe(NumberEventArgs::EventId(), EventHandler::Bind<&SceneListener::OnEvent>(listener.get()));
    m_Bus.FireNow(nullptr, NumberEventArgs::Create(1));
    listener.reset();
    m_Bus.FireNow(nullptr, NumberEventArgs::Create(2));
    EXPECT_EQ(calls, 1);
}

void CountingFunction(EventSender, const EventArgs&) {}

TEST_F(EventBusTest, HandlersAreKnownByFunctionAndObject) {
    const int id = NumberEventArgs::EventId();
    Listener a{"a", &m_Journal};
    Listener b{"b", &m_Journal};
    EXPECT_TRUE(m_Bus.Subscribe(id, a.Handler()));
    EXPECT_FALSE(m_Bus.Subscribe(id, a.Handler()));  // same object, same method
    EXPECT_TRUE(m_Bus.Subscribe(id, b.Handler()));
    EXPECT_TRUE(m_Bus.Subscribe(id, &CountingFunction));
    // The same handler under another event id is a separate subscription.
    EXPECT_FALSE(m_Bus.IsSubscribed(WordEventArgs::EventId(), a.Handler()));
    EXPECT_EQ(m_Bus.HandlerCount(id), 3u);

    EXPECT_TRUE(m_Bus.Unsubscribe(id, a.Handler()));
    EXPECT_FALSE(m_Bus.Unsubscribe(id, a.Handler()));
    EXPECT_FALSE(m_Bus.Unsubscribe(WordEventArgs::EventId(), b.Handler()));
    EXPECT_TRUE(m_Bus.Unsubscribe(id, &CountingFunction));
    m_Bus.FireNow(nullptr, NumberEventArgs::Create(5));
    // Only b is left: a and the plain function were removed, and trying to remove b under the
    // other id changed nothing.
    EXPECT_THAT(m_Journal, ElementsAre("b:5"));
}

// Handlers "a", "b", "c" subscribed in that order; "a" changes the subscriptions while 1 is delivered,
// then 2 is delivered normally.
struct ChangeDuringDelivery {
    const char* Name;
    // Called once, from inside a's handler, with the bus and the list of listeners: 0 is a, 1 is b
    // and 2 is c.
    std::function<void(EventBus&, std::vector<std::unique_ptr<Listener>>&)> ChangeInA;
    std::vector<std::string> Expected;
    std::size_t HandlersAfter;  // number handlers left once the deliveries are over
};

void PrintTo(const ChangeDuringDelivery& change, std::ostream* out) {
    *out << change.Name;
}

class EventBusChangeTest : public EventBusTest, public testing::WithParamInterface<ChangeDuringDelivery> {};

// Both records are queued before the one Update, so the journal shows the effect of the change on
// the record being delivered and on the next.
TEST_P(EventBusChangeTest, SubscriptionsChangedWhileDeliveringTakeEffectSafely) {
    const int id = NumberEventArgs::EventId();
    Listener& a = Add("a");
    Add("b");
    Add("c");
    bool changed = false;
    a.Action = [&] {
        // Returns the old value and sets the flag in one step, so the change happens for record 1
        // and not again for record 2.
        if (std::exchange(changed, true)) return;
        GetParam().ChangeInA(m_Bus, m_Listeners);
    };
    m_Bus.Fire(nullptr, NumberEventArgs::Create(1));
    m_Bus.Fire(nullptr, NumberEventArgs::Create(2));
    m_Bus.Update();
    EXPECT_THAT(m_Journal, testing::ElementsAreArray(GetParam().Expected));
    EXPECT_EQ(m_Bus.HandlerCount(id), GetParam().HandlersAfter);
}

// At namespace scope the lambdas below can use it without a capture.
const int NumberId = NumberEventArgs::EventId();

INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusChangeTest,
    testing::Values(
        ChangeDuringDelivery{"UnsubscribeLater",
                             [](EventBus& bus, auto& ls) { bus.Unsubscribe(NumberId, ls[1]->Handler()); },
                             {"a:1", "c:1", "a:2", "c:2"},
                             2},
        ChangeDuringDelivery{"UnsubscribeSelf",
                             [](EventBus& bus, auto& ls) { bus.Unsubscribe(NumberId, ls[0]->Handler()); },
                             {"a:1", "b:1", "c:1", "b:2", "c:2"},
                             2},
        ChangeDuringDelivery{"UnsubscribeAndSubscribeAgain",
                             [](EventBus& bus, auto& ls) {
                                 bus.Unsubscribe(NumberId, ls[1]->Handler());
                                 // Counts as a new subscription at the end of the list: b misses
                                 // record 1 and receives record 2 after c.
                                 bus.Subscribe(NumberId, ls[1]->Handler());
                             },
                             {"a:1", "c:1", "a:2", "c:2", "b:2"},
                             3},
        ChangeDuringDelivery{"SubscribeNew",
                             [](EventBus& bus, auto& ls) {
                                 ls.push_back(std::make_unique<Listener>(Listener{"d", ls[0]->Journal}));
                                 // A handler added during a delivery does not get the record in
                                 // progress, so d starts with 2.
                                 bus.Subscribe(NumberId, ls.back()->Handler());
                             },
                             {"a:1", "b:1", "c:1", "a:2", "b:2", "c:2", "d:2"},
                             4},
        ChangeDuringDelivery{"UnsubscribeInNestedDelivery",
                             [](EventBus& bus, auto& ls) {
                                 // A nested delivery must not sweep the list the outer one is walking.
                                 bus.Unsubscribe(NumberId, ls[1]->Handler());
                                 ls.push_back(std::make_unique<Listener>(Listener{"w", ls[0]->Journal}));
                                 bus.Subscribe(WordEventArgs::EventId(), ls.back()->Handler());
                                 bus.FireNow(nullptr, WordEventArgs::Create("nested"));
                                 // Still c, since w was appended behind it. Neither b, removed
                                 // before the nested delivery, nor c, removed after it, gets
                                 // record 1. The expected count of 1 is a alone, as w listens
                                 // under another id.
                                 bus.Unsubscribe(NumberId, ls[2]->Handler());
                             },
                             {"a:1", "w:nested", "a:2"},
                             1}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
