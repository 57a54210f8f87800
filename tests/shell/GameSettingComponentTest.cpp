/*
 * Checks how the game's saved record is loaded, repaired and written back as JSON text under one
 * key of a settings store. Load reads the text, puts bad values right and fills Data(), which is
 * null until then; Save sends the record through the store to its file, as do pausing, quitting
 * and a timer. Tests change the open store directly and read the file through a second store,
 * which tells memory from disk. Text that was repaired or could not be read is kept under a key of
 * its own. The range repair is also run alone, without a store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/World.h"
#include "framework/event/EventBus.h"
#include "framework/setting/SettingStore.h"
#include "framework_support/TempDirectory.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameSettingDataJson.h"

namespace {

using GameMain::GameEntry;
using GameMain::GameSettingComponent;
using GameMain::GameSettingData;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* Key = "Setting.GameData";

// A settings store on a file of its own and a saved-record component on a live object, both in GameEntry.
class GameSettingComponentTest : public testing::Test {
protected:
    GameSettingComponentTest() : m_File(m_Directory.Path() / Framework::SettingStore::FileName) {
        m_Store.Open(m_File);
        m_Component = &m_World.CreateObject("GameSetting").AddComponent<GameSettingComponent>();
        GameEntry::Services services;
        services.Event = &m_Bus;
        services.Setting = &m_Store;
        services.GameSetting = m_Component;
        GameEntry::Collect(services);
    }
    ~GameSettingComponentTest() override {
        // Objects go while GameEntry still holds the services, so a component that reaches for one
        // as it is destroyed still finds it.
        m_World.Clear();
        GameEntry::Clear();
    }

    // What a fresh open of the file finds under the key: what really reached the disk.
    std::string StoredOnDisk() {
        Framework::SettingStore reader;
        reader.Open(m_File);
        // Get returns the given fallback when the key is absent, which is how tests see that
        // nothing was saved yet.
        return reader.Get(Key, "");
    }

    // Declared before m_File, whose path is built from it in the constructor.
    FrameworkTest::TempDirectory m_Directory;
    std::filesystem::path m_File;
    Framework::SettingStore m_Store;
    Framework::EventBus m_Bus;
    Engine::World m_World;
    GameSettingComponent* m_Component = nullptr;
};

TEST_F(GameSettingComponentTest, NothingStoredLoadsTheDefaultRecordWithoutComplaint) {
    PinfallTest::LogCapture log;
    // There is no record before the first Load, so callers must load before they use Data().
    EXPECT_EQ(m_Component->Data(), nullptr);
    m_Component->Load();
    ASSERT_NE(m_Component->Data(), nullptr);
    EXPECT_EQ(*m_Component->Data(), GameSettingData{});
    EXPECT_THAT(log.Text(), IsEmpty());
}

TEST_F(GameSettingComponentTest, SavedRecordComesBackAsItWas) {
    m_Component->Load();
    GameSettingData& data = *m_Component->Data();
    data.FinishedLevel = 6;
    data.CurrentLevel = 7;
    data.SkinProcess = 40;
    data.UnlockSkins = {1, 2, 3};
    data.OwnSkins = {1, 3};
    data.CurrentSkin = 3;
    data.Coin = 120;
    m_Component->Save();
    // The text is compared whole, so the order of the members and the lack of spaces are part of
    // what is checked.
    EXPECT_EQ(
        StoredOnDisk(),
        R"({"FinishedLevel":6,"CurrentLevel":7,"SkinProcess":40,"UnlockSkins":[1,2,3],"OwnSkins":[1,3],)"
        R"("CurrentSkin":3,"Coin":120})");
    // A copy, because data refers to the component's own record, which the next Load may overwrite
    // or replace.
    const GameSettingData saved = data;
    m_Component->Load();
    EXPECT_EQ(*m_Component->Data(), saved);
}

struct RepairCase {
    const char* Name;
    const char* Stored;
    GameSettingData Expected;
    std::vector<std::string> Warnings;  // each expected in the log
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.Name;
}

// Leaves SkinProcess at its default; WithProgress sets it.
GameSettingData Record(int finished, int current, std::vector<int> unlock, std::vector<int> own, int skin,
                       int coin) {
    GameSettingData data;
    data.FinishedLevel = finished;
    data.CurrentLevel = current;
    data.UnlockSkins = std::move(unlock);
    data.OwnSkins = std::move(own);
    data.CurrentSkin = skin;
    data.Coin = coin;
    return data;
}

class RepairTest : public GameSettingComponentTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, LoadsRepairedValuesAndNamesEachRepair) {
    const RepairCase& c = GetParam();
    m_Store.Set(Key, std::string(c.Stored));
    {
        PinfallTest::LogCapture log;
        m_Component->Load();
        ASSERT_NE(m_Component->Data(), nullptr);
        EXPECT_EQ(*m_Component->Data(), c.Expected);
        // Only the listed warnings are looked for, so a row need not name every repair:
        // MissingMembers also lacks SkinProcess and OwnSkins.
        for (const std::string& warning : c.Warnings)
            EXPECT_THAT(log.Text(), HasSubstr("warning: Saved game data repaired: " + warning + "."))
                << log.Text();
    }
    std::vector<std::string> kept;
    // The end of the key is not known here, so the copy is found by its prefix. ElementsAre with
    // one element also demands that there is just one copy.
    for (const auto& [key, value] : m_Store.Values().Values())
        if (key.starts_with("Setting.GameData.Unreadable.")) kept.push_back(std::get<std::string>(value));
    EXPECT_THAT(kept, testing::ElementsAre(c.Stored)) << "the text as it was stays aside";
    // The repaired record stands in the store now, so loading again finds nothing to repair.
    PinfallTest::LogCapture again;
    m_Component->Load();
    EXPECT_EQ(*m_Component->Data(), c.Expected);
    EXPECT_THAT(again.Text(), IsEmpty());
}

// A missing or wrongly typed member gets its default, a bad list entry is dropped and negative
// coins become 0. 4294967296 is 2 to the power of 32, too large for a 32-bit int, so it is refused
// as a whole number. Skin 1 is put back where it is absent: {2} becomes {1, 2}. Owning skin 4 adds
// it to the unlocked list, and wearing skin 2 while owning only 1 falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    BadRecords, RepairTest,
    testing::Values(
        RepairCase{"MissingMembers",
                   R"({"FinishedLevel":3,"Coin":9})",
                   Record(3, 0, {1}, {1}, 1, 9),
                   {"'CurrentLevel' is missing, it is 0", "'UnlockSkins' is missing, it is [1]",
                    "'CurrentSkin' is missing, it is 1"}},
        RepairCase{
            "WrongTypes",
            R"({"FinishedLevel":"three","CurrentLevel":2.5,"SkinProcess":0,"UnlockSkins":7,)"
            R"("OwnSkins":[1,"x",null],"CurrentSkin":1,"Coin":4294967296})",
            Record(0, 0, {1}, {1}, 1, 0),
            {"'FinishedLevel' is \"three\", not a whole number; it is 0",
             "'CurrentLevel' is 2.5, not a whole number; it is 0",
             "'UnlockSkins' is 7, not a list; it is [1]", "'OwnSkins' held \"x\", which was dropped",
             "'OwnSkins' held null, which was dropped", "'Coin' is 4294967296, not a whole number; it is 0"}},
        RepairCase{"NegativeCoins",
                   R"({"FinishedLevel":2,"CurrentLevel":3,"SkinProcess":0,"UnlockSkins":[1],"OwnSkins":[1],)"
                   R"("CurrentSkin":1,"Coin":-40})",
                   Record(2, 3, {1}, {1}, 1, 0),
                   {"'Coin' was -40, it is 0"}},
        RepairCase{
            "SkinOneTakenAway",
            R"({"FinishedLevel":0,"CurrentLevel":0,"SkinProcess":0,"UnlockSkins":[2],"OwnSkins":[2],)"
            R"("CurrentSkin":2,"Coin":0})",
            Record(0, 0, {1, 2}, {1, 2}, 2, 0),
            {"skin 1 was not unlocked, it is unlocked again", "skin 1 was not owned, it is owned again"}},
        RepairCase{
            "OwnedButNotUnlocked",
            R"({"FinishedLevel":0,"CurrentLevel":0,"SkinProcess":0,"UnlockSkins":[1],"OwnSkins":[1,4],)"
            R"("CurrentSkin":4,"Coin":0})",
            Record(0, 0, {1, 4}, {1, 4}, 4, 0),
            {"owned skin 4 was not unlocked, it is unlocked now"}},
        RepairCase{
            "WornSkinNotOwned",
            R"({"FinishedLevel":0,"CurrentLevel":0,"SkinProcess":0,"UnlockSkins":[1,2],"OwnSkins":[1],)"
            R"("CurrentSkin":2,"Coin":0})",
            Record(0, 0, {1, 2}, {1}, 1, 0),
            {"worn skin 2 is not owned, skin 1 is worn"}}),
    [](const testing::TestParamInfo<RepairCase>& info) { return info.param.Name; });

struct RangeCase {
    const char* Name;
    GameSettingData Stored;
    GameSettingData Expected;
    // Compared whole and in order, unlike the warnings of RepairCase.
    std::vector<std::string> Repairs;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.Name;
}

GameSettingData WithProgress(int finished, int current, int skinProgress) {
    GameSettingData data = Record(finished, current, {1}, {1}, 1, 0);
    data.SkinProcess = skinProgress;
    return data;
}

class RangeTest : public testing::TestWithParam<RangeCase> {};

// Values a record may hold as a record but the game would overflow on or never reach.
TEST_P(RangeTest, FitsIntoTheRangesOfTheTables) {
    const RangeCase& c = GetParam();
    // FitToRanges takes its limits from the caller, so no tables need loading. It changes data in
    // place and tells in repairs what it changed.
    GameMain::RecordRanges ranges;
    ranges.LastLevel = 24;
    ranges.MostSkinProgress = 600;
    ranges.SkinIds = {1, 2, 3, 4, 5, 6, 7};
    GameSettingData data = c.Stored;
    std::vector<std::string> repairs;
    GameMain::GameSettingDataJson::FitToRanges(data, ranges, repairs);
    EXPECT_EQ(data, c.Expected);
    EXPECT_EQ(repairs, c.Repairs);
}

// The largest 32-bit int; adding one to it would overflow.
constexpr int MaxInt = 2147483647;

// Numbers are pulled to the nearest limit: 999 becomes 24 and -7 becomes 0, while values on the
// limit stay without a message. Unknown skins are dropped instead: {1, 99, 0, 7} becomes {1, 7}.
// Worn skin 99 is not among the owned ones, so skin 1 is worn.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeTest,
    testing::Values(RangeCase{"InRange", WithProgress(24, 24, 600), WithProgress(24, 24, 600), {}},
                    RangeCase{"LargestInts",
                              WithProgress(MaxInt, MaxInt, MaxInt),
                              WithProgress(24, 24, 600),
                              {"'FinishedLevel' was 2147483647, it is 24",
                               "'CurrentLevel' was 2147483647, it is 24",
                               "'SkinProcess' was 2147483647, it is 600"}},
                    RangeCase{"BelowZero",
                              WithProgress(-1, -7, -1000),
                              WithProgress(0, 0, 0),
                              {"'FinishedLevel' was -1, it is 0", "'CurrentLevel' was -7, it is 0",
                               "'SkinProcess' was -1000, it is 0"}},
                    RangeCase{"PastTheLastLevel",
                              WithProgress(999, 25, 0),
                              WithProgress(24, 24, 0),
                              {"'FinishedLevel' was 999, it is 24", "'CurrentLevel' was 25, it is 24"}},
                    RangeCase{"SkinsThatDoNotExist",
                              Record(0, 0, {1, 99, 0, 7}, {1, -1, 7}, 99, 0),
                              Record(0, 0, {1, 7}, {1, 7}, 1, 0),
                              {"'UnlockSkins' held 99, no skin, which was dropped",
                               "'UnlockSkins' held 0, no skin, which was dropped",
                               "'OwnSkins' held -1, no skin, which was dropped",
                               "worn skin 99 is not owned, skin 1 is worn"}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.Name; });

class UnreadableTest : public GameSettingComponentTest, public testing::WithParamInterface<const char*> {};

// Here the text as a whole is no record, so nothing is taken over from it: the Coin in the cut-off
// row is not rescued.
TEST_P(UnreadableTest, KeepsTheTextAsideAndLoadsTheDefaults) {
    const std::string text = GetParam();
    m_Store.Set(Key, text);
    PinfallTest::LogCapture log;
    m_Component->Load();
    EXPECT_EQ(*m_Component->Data(), GameSettingData{});
    std::vector<std::string> kept;
    for (const auto& [key, value] : m_Store.Values().Values())
        if (key.starts_with("Setting.GameData.Unreadable")) kept.push_back(std::get<std::string>(value));
    EXPECT_THAT(kept, testing::ElementsAre(text));
    EXPECT_THAT(log.Text(), HasSubstr("Setting.GameData.Unreadable"));
    // The next save stores the defaults and the text kept aside together.
    m_Component->Save();
    Framework::SettingStore reader;
    reader.Open(m_File);
    // One entry is the record under Key, the other the text kept aside.
    EXPECT_EQ(reader.Count(), 2u);
}

// The first row lacks its closing brace and the second is not JSON; the list and the number are
// valid JSON but not objects with members.
INSTANTIATE_TEST_SUITE_P(BadText, UnreadableTest,
                         testing::Values("{\"Coin\": 12", "not a record", "[1, 2, 3]", "42", ""));

TEST_F(GameSettingComponentTest, GoingToTheBackgroundSavesAndComingBackDoesNot) {
    m_Component->Load();
    m_Component->Data()->Coin = 55;
    m_Component->OnApplicationPause(false);
    EXPECT_EQ(StoredOnDisk(), "");
    m_Component->OnApplicationPause(true);
    EXPECT_THAT(StoredOnDisk(), HasSubstr("\"Coin\":55"));
    // Coming back neither reloads nor saves.
    m_Component->Data()->Coin = 60;
    m_Component->OnApplicationPause(false);
    EXPECT_EQ(m_Component->Data()->Coin, 60);
    EXPECT_THAT(StoredOnDisk(), HasSubstr("\"Coin\":55"));
}

// No pause comes before, so quitting has to save by itself.
TEST_F(GameSettingComponentTest, QuittingSaves) {
    m_Component->Load();
    m_Component->Data()->FinishedLevel = 4;
    m_Component->OnApplicationQuit();
    EXPECT_THAT(StoredOnDisk(), HasSubstr("\"FinishedLevel\":4"));
}

TEST_F(GameSettingComponentTest, StartLoadsAndThenSavesEverySaveTime) {
    // Set changes the open store but not its file, which is why the later check still finds
    // nothing on disk.
    m_Store.Set(Key, std::string(R"({"FinishedLevel":2,"CurrentLevel":3,"SkinProcess":0,"UnlockSkins":[1],)"
                                 R"("OwnSkins":[1],"CurrentSkin":1,"Coin":8})"));
    // The first frame starts the component, which loads the stored record without a call from the
    // test.
    m_World.Frame(1.0f / 60);
    ASSERT_NE(m_Component->Data(), nullptr);
    EXPECT_EQ(m_Component->Data()->Coin, 8);
    m_Component->Data()->Coin = 9;
    const int seconds = static_cast<int>(m_Component->SaveTime());
    // Stops one frame short of the save time. If SaveTime() were 10, the first frame and nine of
    // one second would give about 9.02 seconds, so nothing is saved yet; the next frame passes 10.
    for (int i = 1; i < seconds; ++i) m_World.Frame(1.0f);
    EXPECT_EQ(StoredOnDisk(), "");
    m_World.Frame(1.0f);
    EXPECT_THAT(StoredOnDisk(), HasSubstr("\"Coin\":9"));
    m_Component->Data()->Coin = 10;
    // The timer runs on after a save, so another full span must bring the next one.
    for (int i = 0; i < seconds; ++i) m_World.Frame(1.0f);
    EXPECT_THAT(StoredOnDisk(), HasSubstr("\"Coin\":10"));
}

}  // namespace
