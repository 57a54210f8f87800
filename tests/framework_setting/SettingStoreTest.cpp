#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/setting/SettingStore.h"
#include "framework_support/TempDirectory.h"

namespace {

using Framework::SettingStore;
using testing::HasSubstr;

// A stand-in for the game's saved record: a few fields, one list.
struct Record {
    int Coin = 0;
    std::vector<int> OwnSkins{1};
    bool operator==(const Record&) const = default;
};
void to_json(nlohmann::json& json, const Record& record) {
    json = {{"Coin", record.Coin}, {"OwnSkins", record.OwnSkins}};
}
void from_json(const nlohmann::json& json, Record& record) {
    json.at("Coin").get_to(record.Coin);
    json.at("OwnSkins").get_to(record.OwnSkins);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// Runs sql on the file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

// Each test gets a folder and the log lines written while it runs.
class SettingStoreTest : public testing::Test {
protected:
    SettingStoreTest() {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>(
            "test", std::make_shared<spdlog::sinks::ostream_sink_st>(m_Log)));
    }
    ~SettingStoreTest() override { spdlog::set_default_logger(m_Previous); }

    // A store saved with one value of each kind, closed again.
    void SaveSample() {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        store.Set("Setting.MusicMuted", true);
        store.Set("Count", -12);
        store.Set("Setting.SoundVolume", 0.35f);
        store.Set("Name", "第1关");
        store.SetObject("Setting.GameData", Record{42, {1, 3}});
        ASSERT_TRUE(store.Save());
    }

    std::shared_ptr<spdlog::logger> m_Previous = spdlog::default_logger();
    std::ostringstream m_Log;
    FrameworkTest::TempDirectory m_Dir;
    std::filesystem::path m_File = m_Dir.Path() / "data" / SettingStore::FileName;
};

TEST_F(SettingStoreTest, SavedValuesComeBackWithTheirTypesAfterAReopen) {
    SaveSample();
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Get("Setting.MusicMuted", false), true);
    EXPECT_EQ(store.Get("Count", 0), -12);
    EXPECT_EQ(store.Get("Setting.SoundVolume", 1.0f), 0.35f);
    EXPECT_EQ(store.Get("Name", ""), "第1关");
    EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), (Record{42, {1, 3}}));
    EXPECT_EQ(store.Count(), 5u);
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_EQ(m_Log.str(), "");
}

TEST_F(SettingStoreTest, OnlySaveWritesAndItReplacesWhatWasStored) {
    SaveSample();
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        store.Set("Unsaved", 1);
        store.Remove("Count");
    }
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        EXPECT_FALSE(store.Has("Unsaved"));
        EXPECT_TRUE(store.Has("Count"));
        store.Remove("Count");
        ASSERT_TRUE(store.Save());
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_FALSE(store.Has("Count"));
    EXPECT_EQ(store.Count(), 4u);
}

TEST_F(SettingStoreTest, KeysAreDataNotSql) {
    const std::string key = "it's\"; DROP TABLE Settings; --";
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        store.Set(key, "value'); --");
        ASSERT_TRUE(store.Save());
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Get(key, ""), "value'); --");
}

TEST_F(SettingStoreTest, TheFileRunsWithAWriteAheadLog) {
    SaveSample();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(m_File.c_str(), &database), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(database);
}

TEST_F(SettingStoreTest, AFailedSaveLeavesTheStoredValuesWhole) {
    SaveSample();
    // Another program's trigger makes the insert of one key fail halfway through the save.
    RunSql(m_File,
           "CREATE TRIGGER Poison BEFORE INSERT ON Settings WHEN NEW.Key = 'Poison' "
           "BEGIN SELECT RAISE(ABORT, 'poisoned'); END");
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        store.Set("Count", 99);
        store.Set("Poison", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_THAT(m_Log.str(), HasSubstr(m_File.string()));
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Get("Count", 0), -12);
    EXPECT_FALSE(store.Has("Poison"));
}

TEST_F(SettingStoreTest, AnObjectThatCanNotBeReadIsKeptAsideAndDefaultsFollow) {
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    store.Set("Setting.GameData", "{\"Coin\": \"many\"}");
    EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), std::nullopt);
    EXPECT_FALSE(store.Has("Setting.GameData"));
    ASSERT_EQ(store.Count(), 1u);
    const std::string& copyKey = store.Values().Values().begin()->first;
    EXPECT_THAT(copyKey, testing::StartsWith("Setting.GameData.Unreadable."));
    EXPECT_EQ(store.Get(copyKey, ""), "{\"Coin\": \"many\"}");
    EXPECT_THAT(m_Log.str(), HasSubstr(copyKey));
    EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), std::nullopt);
}

// Ways a file at the store's place may be something this game can not read.
struct Damage {
    const char* Name;
    std::function<void(const std::filesystem::path& file)> Apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.Name;
}

class DamagedSettingStoreTest : public SettingStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingStoreTest, IsSetAsideUntouchedAndACleanStoreTakesItsPlace) {
    SaveSample();
    GetParam().Apply(m_File);
    const std::string damaged = ReadBytes(m_File);

    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    const std::filesystem::path aside = store.SetAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_THAT(aside.filename().string(), testing::StartsWith("settings.sqlite.unreadable-"));
    EXPECT_TRUE(ReadBytes(aside) == damaged);
    EXPECT_THAT(m_Log.str(), HasSubstr("'" + m_File.string() + "'"));
    EXPECT_THAT(m_Log.str(), HasSubstr("'" + aside.string() + "'"));

    EXPECT_EQ(store.Count(), 0u);
    store.Set("Fresh", 1);
    ASSERT_TRUE(store.Save());
    SettingStore reopened;
    ASSERT_TRUE(reopened.Open(m_File));
    EXPECT_EQ(reopened.Get("Fresh", 0), 1);
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_TRUE(ReadBytes(aside) == damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedSettingStoreTest,
    testing::Values(
        Damage{"NotADatabase",
               [](const std::filesystem::path& file) {
                   std::ofstream(file, std::ios::binary | std::ios::trunc) << "plain text, not a store";
               }},
        Damage{"DamagedPage",
               [](const std::filesystem::path& file) {
                   RunSql(file,
                          "CREATE TABLE Filler (Text); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                          "SELECT i + 1 FROM n WHERE i < 40) INSERT INTO Filler "
                          "SELECT printf('%.500c', 'x') FROM n;");
                   // Scribble over the middle of the second page (a table's b-tree page).
                   std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
                   stream.seekp(4096 + 8);
                   const std::string junk(512, '\x7f');
                   stream.write(junk.data(), static_cast<std::streamsize>(junk.size()));
               }},
        Damage{"NewerVersion",
               [](const std::filesystem::path& file) { RunSql(file, "PRAGMA user_version = 9"); }},
        Damage{"UnknownValueType",
               [](const std::filesystem::path& file) {
                   RunSql(file, "INSERT INTO Settings VALUES ('Odd', 'colour', 'red')");
               }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingStoreTest, AJournalLeftBesideADamagedStoreGoesAsideWithIt) {
    std::filesystem::create_directories(m_File.parent_path());
    std::ofstream(m_File, std::ios::binary) << "not a store";
    const std::filesystem::path journal = m_File.string() + "-wal";
    std::ofstream(journal, std::ios::binary) << "its journal";
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(ReadBytes(store.SetAsidePath().string() + "-wal"), "its journal");
}

TEST_F(SettingStoreTest, AStoreThatCanNotBeOpenedIsNeitherMovedNorReplaced) {
    std::filesystem::create_directories(m_File);  // a folder where the file should be
    SettingStore store;
    EXPECT_FALSE(store.Open(m_File));
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_TRUE(std::filesystem::is_directory(m_File));
    store.Set("Kept", 1);
    EXPECT_EQ(store.Get("Kept", 0), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_THAT(m_Log.str(), HasSubstr(m_File.string()));
}

}  // namespace
