/*
 * Checks the order in which the manager calls the hooks of its procedures, and which requests it
 * refuses. Each Step<N> is a separate type, since procedures are registered, fetched and switched
 * to by type, and all of them append to one global journal that the tests compare as a whole. A
 * test steers a step by assigning its callbacks, which run inside the hooks, so a change can be
 * asked for in the middle of entry, update or leaving. The fixture registers three steps; a test
 * then starts one and drives updates by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/procedure/ProcedureManager.h"

namespace {

using Framework::ProcedureBase;
using Framework::ProcedureComponent;
using Framework::ProcedureManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all the steps so that their hooks form a single sequence. It outlives each test, so
// the fixture clears it.
std::vector<std::string> g_Journal;

// A procedure that journals its hooks as "<Name>.<hook>" and runs the test's action on update or entry.
template <int N>
class Step : public ProcedureBase {
public:
    static std::string Name() { return "P" + std::to_string(N); }

    int Entries = 0;  // kept between visits
    float LastElapse = 0;
    float LastRealElapse = 0;
    // The three callbacks are optional, and each gets the step itself so that it can call Change
    // on it.
    std::function<void(Step&)> OnUpdateDo;
    std::function<void(Step&)> OnEnterDo;
    std::function<void(Step&)> OnLeaveDo;

    // Lets code outside the class ask for a change in this step's name, whether or not it is the
    // current one.
    template <class T>
    void Change() {
        ChangeState<T>();
    }

protected:
    void OnInit(ProcedureComponent*) override { g_Journal.push_back(Name() + ".init"); }
    // Journals before running the callback, so a change made on entry shows up after "P1.enter"
    // and not before it.
    void OnEnter(ProcedureComponent*) override {
        ++Entries;
        g_Journal.push_back(Name() + ".enter");
        if (OnEnterDo) OnEnterDo(*this);
    }
    void OnUpdate(ProcedureComponent*, float elapse, float realElapse) override {
        LastElapse = elapse;
        LastRealElapse = realElapse;
        g_Journal.push_back(Name() + ".update");
        if (OnUpdateDo) OnUpdateDo(*this);
    }
    // The two spellings let a test tell leaving for another procedure from leaving because of
    // Shutdown.
    void OnLeave(ProcedureComponent*, bool isShutdown) override {
        g_Journal.push_back(Name() + (isShutdown ? ".leave(shutdown)" : ".leave"));
        if (OnLeaveDo) OnLeaveDo(*this);
    }
    void OnDestroy(ProcedureComponent*) override { g_Journal.push_back(Name() + ".destroy"); }
};

using Launch = Step<1>;
using Preload = Step<2>;
using Menu = Step<3>;
using Unregistered = Step<4>;

class ProcedureManagerTest : public testing::Test {
protected:
    // The order of registration matters: the tests expect OnInit and OnDestroy to run in this
    // order.
    ProcedureManagerTest() {
        g_Journal.clear();
        m_Manager.Add(std::make_unique<Launch>());
        m_Manager.Add(std::make_unique<Preload>());
        m_Manager.Add(std::make_unique<Menu>());
    }
    // Starts at Launch and forgets the journal so far.
    void StartAtLaunch() {
        m_Manager.Start<Launch>();
        g_Journal.clear();
    }

    ProcedureManager m_Manager;
};

TEST_F(ProcedureManagerTest, StartInitialisesAllAndEntersTheEntrance) {
    EXPECT_EQ(m_Manager.Current(), nullptr);
    EXPECT_TRUE(m_Manager.Start<Launch>());
    // All three are initialised before the entrance is entered, so an OnEnter can count on the
    // others being ready.
    EXPECT_THAT(g_Journal, ElementsAre("P1.init", "P2.init", "P3.init", "P1.enter"));
    EXPECT_EQ(m_Manager.Current(), m_Manager.Get<Launch>());
    // Compares the ending alone, which leaves the namespace in front of the type name open.
    EXPECT_THAT(m_Manager.CurrentName(), testing::EndsWith("Step<1>"));
    EXPECT_FALSE(m_Manager.Start<Preload>());  // only once
    EXPECT_EQ(m_Manager.Current(), m_Manager.Get<Launch>());
}

TEST_F(ProcedureManagerTest, UnregisteredEntranceAndDuplicatesAreRefused) {
    EXPECT_FALSE(m_Manager.Add(std::make_unique<Launch>()));
    // A refused start enters nothing, so there is still no current procedure.
    EXPECT_FALSE(m_Manager.Start<Unregistered>());
    EXPECT_EQ(m_Manager.Current(), nullptr);
    EXPECT_EQ(m_Manager.Get<Unregistered>(), nullptr);
}

TEST_F(ProcedureManagerTest, UpdateReachesOnlyTheCurrentProcedure) {
    m_Manager.Update(0.1f, 0.2f);  // before start: nothing
    StartAtLaunch();
    m_Manager.Update(0.25f, 0.5f);
    m_Manager.Update(0.25f, 0.5f);
    EXPECT_THAT(g_Journal, ElementsAre("P1.update", "P1.update"));
    EXPECT_EQ(m_Manager.Get<Launch>()->LastElapse, 0.25f);
    EXPECT_EQ(m_Manager.Get<Launch>()->LastRealElapse, 0.5f);
    // The time adds up elapse and not realElapse: 0.25 + 0.25 = 0.5, where real time would give 1.
    EXPECT_EQ(m_Manager.CurrentTime(), 0.5f);
}

TEST_F(ProcedureManagerTest, ChangeLeavesTheOldThenEntersTheNewAtOnce) {
    StartAtLaunch();
    // Brings the current time to 1 first, so that the reset to 0 further down can be seen.
    m_Manager.Update(1, 1);
    m_Manager.Get<Launch>()->OnUpdateDo = [&](Launch& self) {
        self.Change<Preload>();
        // Still inside Launch's update, yet the change is done.
        EXPECT_EQ(m_Manager.Current(), m_Manager.Get<Preload>());
        // Control comes back into Launch's update after the switch, so code behind a change still
        // runs, in a procedure that is no longer current.
        g_Journal.push_back("after change");
    };
    m_Manager.Update(0.5f, 0.5f);
    EXPECT_THAT(g_Journal, ElementsAre("P1.update", "P1.update", "P1.leave", "P2.enter", "after change"));
    // The frame in which the change happened does not count towards the new procedure's time.
    EXPECT_EQ(m_Manager.CurrentTime(), 0);
    m_Manager.Update(0.5f, 0.5f);
    EXPECT_EQ(g_Journal.back(), "P2.update");
}

TEST_F(ProcedureManagerTest, AProcedureMayChangeOnFromItsEntry) {
    // Registered procedures can be fetched before Start, so the callbacks are in place for the
    // first entry.
    m_Manager.Get<Preload>()->OnEnterDo = [](Preload& self) { self.Change<Menu>(); };
    m_Manager.Get<Launch>()->OnEnterDo = [](Launch& self) { self.Change<Preload>(); };
    m_Manager.Start<Launch>();
    // The changes nest: P1's OnEnter is still running while P2 and then P3 are entered.
    EXPECT_THAT(g_Journal, ElementsAre("P1.init", "P2.init", "P3.init", "P1.enter", "P1.leave", "P2.enter",
                                       "P2.leave", "P3.enter"));
    EXPECT_EQ(m_Manager.Current(), m_Manager.Get<Menu>());
}

TEST_F(ProcedureManagerTest, ProceduresKeepTheirFieldsBetweenVisits) {
    StartAtLaunch();
    m_Manager.Get<Launch>()->Change<Preload>();
    m_Manager.Get<Preload>()->Change<Launch>();
    // Two entries, one from Start and one from coming back: the same object is used again, not a
    // new one.
    EXPECT_EQ(m_Manager.Get<Launch>()->Entries, 2);
    EXPECT_EQ(m_Manager.Get<Preload>()->Entries, 1);
}

TEST_F(ProcedureManagerTest, RefusedChangesMoveNothing) {
    StartAtLaunch();
    m_Manager.Get<Preload>()->Change<Menu>();         // not the current procedure
    m_Manager.Get<Launch>()->Change<Unregistered>();  // not registered
    // Asks for Menu while the change to Preload is already under way.
    m_Manager.Get<Launch>()->OnLeaveDo = [](Launch& self) { self.Change<Menu>(); };
    m_Manager.Get<Launch>()->Change<Preload>();  // the change asked from OnLeave is refused
    // One leave and one entry: the nested request is dropped and the outer change carries on.
    EXPECT_THAT(g_Journal, ElementsAre("P1.leave", "P2.enter"));
    EXPECT_EQ(m_Manager.Current(), m_Manager.Get<Preload>());
}

TEST_F(ProcedureManagerTest, ShutdownLeavesTheCurrentThenDestroysAllOnce) {
    StartAtLaunch();
    m_Manager.Get<Launch>()->Change<Menu>();
    g_Journal.clear();
    m_Manager.Shutdown();
    // The second call must add nothing to the journal.
    m_Manager.Shutdown();
    // The current procedure alone is left, with the shutdown flag set; then all three are
    // destroyed, visited or not.
    EXPECT_THAT(g_Journal, ElementsAre("P3.leave(shutdown)", "P1.destroy", "P2.destroy", "P3.destroy"));
    EXPECT_EQ(m_Manager.Current(), nullptr);
    g_Journal.clear();
    m_Manager.Update(1, 1);
    EXPECT_THAT(g_Journal, IsEmpty());
}

}  // namespace
