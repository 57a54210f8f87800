/*
 * Checks the starting values of a new settings record and how AddCoin and ExpenseCoin change the
 * purse. The fixture registers its own event bus in GameEntry, so an announced change waits on
 * that bus until DeliveredChanges updates it and CountCoinChange notes it. The handler is a free
 * function and keeps its findings in file-level variables, which the fixture constructor resets
 * after subscribing so that no test sees the counts of another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "framework/event/EventBus.h"
#include "game/shell/CoinChangeEventArgs.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingData.h"

namespace {

using GameMain::CoinChangeEventArgs;
using GameMain::GameEntry;
using GameMain::GameSettingData;

int g_CoinChanges = 0;
Framework::EventSender g_LastSender = nullptr;

void CountCoinChange(Framework::EventSender sender, const Framework::EventArgs&) {
    ++g_CoinChanges;
    g_LastSender = sender;
}

class GameSettingDataTest : public testing::Test {
protected:
    GameSettingDataTest() {
        GameEntry::Services services;
        services.Event = &m_Bus;
        GameEntry::Collect(services);
        m_Bus.Subscribe(CoinChangeEventArgs::EventId(), &CountCoinChange);
        g_CoinChanges = 0;
        // A non-null start value: a sender of nullptr in the checks below then proves that the
        // handler ran and wrote it.
        g_LastSender = &m_Marker;
    }
    // GameEntry was given a pointer to m_Bus, so it has to be cleared before that member is
    // destroyed.
    ~GameSettingDataTest() override { GameEntry::Clear(); }

    // Delivers what the purse fired.
    int DeliveredChanges() {
        m_Bus.Update();
        return g_CoinChanges;
    }

    Framework::EventBus m_Bus;
    Engine::Object m_Marker;
};

TEST(GameSettingDataDefaults, ANewInstallationStartsAtTheBeginning) {
    const GameSettingData data;
    EXPECT_EQ(data.FinishedLevel, 0);
    EXPECT_EQ(data.CurrentLevel, 0);
    EXPECT_EQ(data.SkinProcess, 0);
    EXPECT_EQ(data.UnlockSkins, std::vector<int>{1});
    EXPECT_EQ(data.OwnSkins, std::vector<int>{1});
    EXPECT_EQ(data.CurrentSkin, 1);
    EXPECT_EQ(data.Coin, 0);
}

struct CoinCase {
    const char* Name;
    int Start;
    bool Expense;  // else AddCoin
    int Amount;
    int Expected;
    bool Succeeds;  // the call's answer for ExpenseCoin; for AddCoin whether it changed anything
};

// GoogleTest finds this by overload and prints the case by its name instead of its raw bytes.
void PrintTo(const CoinCase& c, std::ostream* out) {
    *out << c.Name;
}

class CoinTest : public GameSettingDataTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, ChangesThePurseAndAnnouncesOnlyRealChanges) {
    const CoinCase& c = GetParam();
    GameSettingData data;
    data.Coin = c.Start;
    if (c.Expense) {
        EXPECT_EQ(data.ExpenseCoin(c.Amount), c.Succeeds);
    } else {
        data.AddCoin(c.Amount);
    }
    EXPECT_EQ(data.Coin, c.Expected);
    // The bus is updated even when no change is expected, so a wrongly fired event would be
    // counted as 1 instead of 0.
    EXPECT_EQ(DeliveredChanges(), c.Succeeds ? 1 : 0);
    if (c.Succeeds) {
        EXPECT_EQ(g_LastSender, nullptr);
    }
}

constexpr int MaxInt = std::numeric_limits<int>::max();

// In the capped case the purse starts at MaxInt - 1 and 10 are added, which an int can't hold; it
// ends at MaxInt, and that rise of 1 still counts as a change.
INSTANTIATE_TEST_SUITE_P(Purse, CoinTest,
                         testing::Values(CoinCase{"AddPositive", 5, false, 30, 35, true},
                                         CoinCase{"AddZero", 5, false, 0, 5, false},
                                         CoinCase{"AddNegative", 5, false, -5, 5, false},
                                         CoinCase{"AddCapsAtTheLargestPurse", MaxInt - 1, false, 10, MaxInt,
                                                  true},
                                         CoinCase{"SpendExactlyAll", 10, true, 10, 0, true},
                                         CoinCase{"SpendPart", 25, true, 10, 15, true},
                                         CoinCase{"SpendMoreThanHeld", 9, true, 10, 9, false},
                                         CoinCase{"SpendZero", 9, true, 0, 9, false},
                                         CoinCase{"SpendNegative", 9, true, -3, 9, false}),
                         [](const testing::TestParamInfo<CoinCase>& info) { return info.param.Name; });

TEST_F(GameSettingDataTest, ThePurseStillChangesWithoutAnEventBus) {
    // Undoes the registration made by the fixture, so both calls run with no bus: 0 + 7 - 2 leaves
    // 5.
    GameEntry::Clear();
    GameSettingData data;
    data.AddCoin(7);
    EXPECT_TRUE(data.ExpenseCoin(2));
    EXPECT_EQ(data.Coin, 5);
}

}  // namespace
