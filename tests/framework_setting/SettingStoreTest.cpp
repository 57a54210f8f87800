/*
 * Checks that settings written through a store come back from its SQLite file, and what the store
 * does when that file is damaged, locked, full or read-only. A typical test saves a sample and
 * closes it, changes the file through a second SQLite connection or as raw bytes, then opens a new
 * store and looks at its values, its set-aside path and the log. The fixture sends spdlog's
 * default logger into a string, which makes the messages testable. Damage is done after the sample
 * is closed, and a lock is taken before Open and released before Save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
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
// at throws for a missing key and get_to for a value of the wrong kind, so {"Coin": "many"}
// already ends at the first line below.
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
    // Closing the last connection to a database in WAL mode moves the logged changes into the main
    // file, which matters to callers that then read or overwrite its raw bytes.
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

    // Initialised before the constructor body replaces the default logger, so it holds the earlier
    // one. The destructor body puts that back before m_Log, which the test's sink writes to, is
    // destroyed.
    std::shared_ptr<spdlog::logger> m_Previous = spdlog::default_logger();
    std::ostringstream m_Log;
    FrameworkTest::TempDirectory m_Dir;
    // Built from m_Dir, which must be declared first. Tests that put something at this path before
    // a store opens it create the data folder themselves.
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

// The first store is destroyed without Save, so both its addition and its removal are lost. The
// second removes Count and saves, which leaves 5 - 1 = 4 values.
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
        // The trigger is stored in the file, so it also fires on the store's own connection. Count
        // is in the same save as Poison and has to be -12 afterwards, not 99: a save is all or
        // nothing.
        store.Set("Count", 99);
        store.Set("Poison", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_THAT(m_Log.str(), HasSubstr(m_File.string()));
        EXPECT_THAT(m_Log.str(), HasSubstr(": poisoned."));
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Get("Count", 0), -12);
    EXPECT_FALSE(store.Has("Poison"));
}

TEST_F(SettingStoreTest, AnObjectThatCanNotBeReadIsKeptAsideAndDefaultsFollow) {
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    // Valid JSON, but Coin is text where a number is needed. GetObject moves the text to a new key
    // and removes the old one, so the count stays at 1.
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

// The cases fail at different depths: no SQLite header at all, a valid header with a broken page
// behind it, and an intact database whose user_version of 9 the store does not accept.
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
                   // With pages of 4096 bytes the second starts at byte 4096, and a leaf page has
                   // an 8-byte header. The junk covers bytes 4104 to 4615 and leaves page one
                   // valid, so the file still looks like a database. Opening for in and out keeps
                   // the other bytes; out alone would empty the file.
                   stream.seekp(4096 + 8);
                   const std::string junk(512, '\x7f');
                   stream.write(junk.data(), static_cast<std::streamsize>(junk.size()));
               }},
        Damage{"NewerVersion",
               [](const std::filesystem::path& file) { RunSql(file, "PRAGMA user_version = 9"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// SQLite finds a write-ahead log by the database's name plus -wal. One left behind would be paired
// with the new store at the old path and be missing beside the damaged one.
TEST_F(SettingStoreTest, AJournalLeftBesideADamagedStoreGoesAsideWithIt) {
    std::filesystem::create_directories(m_File.parent_path());
    std::ofstream(m_File, std::ios::binary) << "not a store";
    const std::filesystem::path journal = m_File.string() + "-wal";
    std::ofstream(journal, std::ios::binary) << "its journal";
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(ReadBytes(store.SetAsidePath().string() + "-wal"), "its journal");
}

// A failed open is not taken for damage, so nothing is set aside. The store still works in memory:
// Set and Get answer, while Save fails and logs the path.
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

// Rows this game does not write: each is set aside as text under its own key, the rest loads.
TEST_F(SettingStoreTest, ARowOfAnUnknownTypeIsSetAsideAloneAndTheOthersLoad) {
    SaveSample();
    // Each change breaks a row in its own way: an unknown type name, a number one past what 32
    // unsigned bits can hold (2^32 = 4294967296), and a volume that is text instead of a number.
    RunSql(m_File,
           "INSERT INTO Settings VALUES ('Odd', 'colour', 'red'); "
           "INSERT INTO Settings VALUES ('Huge', 'int', 4294967296); "
           "UPDATE Settings SET Value = 'loud' WHERE Key = 'Setting.SoundVolume'");
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        EXPECT_TRUE(store.SetAsidePath().empty());
        EXPECT_EQ(store.Get("Count", 0), -12);
        EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), (Record{42, {1, 3}}));
        // Maps the original key to the kept text. std::get throws if a copy is not a string, so
        // the number from Huge must have become text.
        std::map<std::string, std::string> aside;
        for (const auto& [key, value] : store.Values().Values())
            if (key.find(".Unreadable.") != std::string::npos)
                aside[key.substr(0, key.find(".Unreadable."))] = std::get<std::string>(value);
        EXPECT_EQ(aside, (std::map<std::string, std::string>{
                             {"Huge", "4294967296"}, {"Odd", "red"}, {"Setting.SoundVolume", "loud"}}));
        EXPECT_FALSE(store.Has("Odd"));
        EXPECT_THAT(m_Log.str(), HasSubstr("Setting 'Odd' can not be read (it is stored as 'colour'"));
        // The bad rows have to leave the file with this save; if they stayed, the next open could
        // set them aside again and push the count past 7.
        ASSERT_TRUE(store.Save());
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Count(), 7u) << "4 good rows and 3 kept aside, nothing set aside twice";
}

TEST_F(SettingStoreTest, TheFiveNewestTextsKeptAsideStay) {
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    // Eight rounds make eight copies, of which 0, 1 and 2 have to be dropped. The result is
    // compared as a list, so iterating the values must also give the copies oldest first.
    for (int i = 0; i < 8; ++i) {
        store.Set("Setting.GameData", "unreadable " + std::to_string(i));
        store.KeepAside("Setting.GameData", "a test");
    }
    std::vector<std::string> kept;
    for (const auto& [key, value] : store.Values().Values())
        if (key != "Setting.GameData") kept.push_back(std::get<std::string>(value));
    EXPECT_EQ(kept, (std::vector<std::string>{"unreadable 3", "unreadable 4", "unreadable 5", "unreadable 6",
                                              "unreadable 7"}));
    EXPECT_EQ(store.Get("Setting.GameData", ""), "unreadable 7") << "keeping aside is a copy";
}

TEST_F(SettingStoreTest, ARecordNestedTooDeepIsKeptAsideUnread) {
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    // The brackets balance, so this is well-formed JSON of about 114000 characters, refused for
    // its depth and not its syntax. The copy must still hold all of it.
    const std::string deep =
        "{\"Coin\": 1, \"OwnSkins\": " + std::string(57000, '[') + std::string(57000, ']') + "}";
    store.Set("Setting.GameData", deep);
    EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), std::nullopt);
    EXPECT_THAT(m_Log.str(), HasSubstr("nest deeper than"));
    ASSERT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.Get(store.Values().Values().begin()->first, ""), deep);
}

// A write cut short by a kill leaves a hot rollback journal; only a writable connection rolls it back.
void LeaveHotJournal(const std::filesystem::path& file) {
    // A child process can end without closing SQLite, which would roll back and delete the
    // journal. The child checks no results, since a GoogleTest failure there would not reach the
    // parent; the caller checks that the journal exists.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        // A rollback journal needs DELETE mode, not WAL. A cache of two pages can not hold the 300
        // rows, so SQLite writes changed pages into the file before any commit, and the journal
        // holds what undoes them.
        sqlite3_exec(database,
                     "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;"
                     "CREATE TABLE IF NOT EXISTS Settings (Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL,"
                     " Value NOT NULL);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                     " INSERT OR REPLACE INTO Settings SELECT 'Key' || i, 'int', 99 FROM n;"
                     "UPDATE Settings SET Value = 99 WHERE Key = 'Count';",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no commit, no rollback: as if killed
    }
    // Once the child is gone its file locks are released, and a journal counts as hot only when no
    // live writer holds the lock.
    int status = 0;
    waitpid(child, &status, 0);
}

TEST_F(SettingStoreTest, AHotJournalIsRolledBackAndTheStoreStaysWritable) {
    const std::filesystem::path journal = m_File.string() + "-journal";
    for (bool firstCreation : {true, false}) {
        SCOPED_TRACE(firstCreation ? "first creation" : "later write");
        std::filesystem::remove_all(m_File.parent_path());
        std::filesystem::create_directories(m_File.parent_path());
        if (!firstCreation) {
            RunSql(m_File,
                   "PRAGMA journal_mode=DELETE; CREATE TABLE Settings (Key TEXT PRIMARY KEY NOT NULL,"
                   " Type TEXT NOT NULL, Value NOT NULL); INSERT INTO Settings VALUES ('Count', 'int', 7)");
        }
        // The interrupted write would set Count to 99. Rolling it back leaves an empty database on
        // first creation, where even the table was uncommitted, and Count = 7 in the later write.
        LeaveHotJournal(m_File);
        ASSERT_TRUE(std::filesystem::exists(journal));
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File)) << m_Log.str();
        EXPECT_TRUE(store.SetAsidePath().empty());
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_EQ(store.Count(), firstCreation ? 0u : 1u);
        EXPECT_EQ(store.Get("Count", 0), firstCreation ? 0 : 7);
        store.Set("Count", 8);
        ASSERT_TRUE(store.Save());
        SettingStore reopened;
        ASSERT_TRUE(reopened.Open(m_File));
        EXPECT_EQ(reopened.Get("Count", 0), 8);
    }
}

// Another program writing to the store, holding its lock past the busy timeout.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &m_Database);
        EXPECT_EQ(sqlite3_exec(m_Database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (m_Database) sqlite3_close_v2(m_Database);  // closing ends the transaction
        // Null keeps the destructor from closing the connection a second time after an early
        // Release.
        m_Database = nullptr;
    }

private:
    sqlite3* m_Database = nullptr;
};

// In WAL mode a pending writer blocks other writers but not readers, so Open fails yet the values
// are loaded. Since the file was read, Count = 5 is a real change and wins at the save. The
// writer's DELETE is rolled back when it closes, so Name is still there.
TEST_F(SettingStoreTest, AStoreLockedAtStartUpIsOpenedAgainAtTheNextSave) {
    SaveSample();
    SettingStore store;
    LockHolder writer(m_File, "BEGIN IMMEDIATE; DELETE FROM Settings WHERE Key = 'Name'");
    EXPECT_FALSE(store.Open(m_File));
    EXPECT_TRUE(store.HasReadFile()) << "readers are not held up by a writer";
    EXPECT_EQ(store.Get("Count", 0), -12);
    store.Set("Count", 5);
    writer.Release();
    ASSERT_TRUE(store.Save()) << m_Log.str();
    EXPECT_TRUE(store.IsOpen());
    SettingStore reopened;
    ASSERT_TRUE(reopened.Open(m_File));
    EXPECT_EQ(reopened.Get("Count", 0), 5);
    EXPECT_EQ(reopened.Get("Name", ""), "第1关");
}

TEST_F(SettingStoreTest, AStoreThatCouldNotBeReadAtStartUpKeepsItsValuesWhenOpenedAgain) {
    SaveSample();
    SettingStore store;
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode is what
    // keeps the store from reading.
    LockHolder owner(m_File, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM Settings");
    EXPECT_FALSE(store.Open(m_File));
    EXPECT_FALSE(store.HasReadFile());
    store.Set("Count", 1);  // the defaults of a run that started without its store
    store.Set("New", 3);
    owner.Release();
    // Save opens the file again and merges: Count exists there as -12 and replaces the 1 set
    // meanwhile, while New is unknown to the file and is written as 3.
    ASSERT_TRUE(store.Save()) << m_Log.str();
    EXPECT_EQ(store.Get("Count", 0), -12) << "what was stored before wins over the start-up defaults";
    SettingStore reopened;
    ASSERT_TRUE(reopened.Open(m_File));
    EXPECT_EQ(reopened.Get("Count", 0), -12);
    EXPECT_EQ(reopened.Get("New", 0), 3);
}

// A small tmpfs at the test's folder, when this process may mount one (root with the capability).
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, const char* size) : m_Folder(folder) {
        std::filesystem::create_directories(folder);
        m_Mounted = mount("pinfall-test", folder.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        // A lazy unmount works even if a file on the disk is still open. The tests declare the
        // disk before their stores, so it is destroyed after them.
        if (m_Mounted) umount2(m_Folder.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_Mounted; }
    bool MakeReadOnly() {
        // MS_REMOUNT changes the existing mount and keeps its files; a fresh mount would hide them
        // under an empty folder.
        return mount("pinfall-test", m_Folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path m_Folder;
    bool m_Mounted = false;
};

TEST_F(SettingStoreTest, AFullDiskAtSaveIsNamedAndTheStoredValuesStay) {
    SmallDisk disk(m_File.parent_path(), "size=96k");
    if (!disk.Mounted()) GTEST_SKIP() << "can not mount a tmpfs here";
    SaveSample();
    {
        SettingStore store;
        ASSERT_TRUE(store.Open(m_File));
        // 512 KiB can not fit on a disk of 96 KiB, while the small sample did. Count is in the
        // same save and has to stay at -12.
        store.Set("Big", std::string(512 * 1024, 'x'));
        store.Set("Count", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_THAT(m_Log.str(), HasSubstr("Can not save the settings to '" + m_File.string() +
                                           "': database or disk is full."));
        // SQLite's text for no error, which would show up if the message were fetched after a
        // later call, such as a rollback, had succeeded.
        EXPECT_THAT(m_Log.str(), testing::Not(HasSubstr("not an error")));
    }
    SettingStore store;
    ASSERT_TRUE(store.Open(m_File));
    EXPECT_EQ(store.Get("Count", 0), -12);
}

TEST_F(SettingStoreTest, AReadOnlyFolderLoadsTheStoreAndSaysSavingIsOff) {
    SmallDisk disk(m_File.parent_path(), "size=1m");
    if (!disk.Mounted()) GTEST_SKIP() << "can not mount a tmpfs here";
    SaveSample();
    // Works only once SaveSample has closed its store: the kernel refuses a read-only remount
    // while a file is open for writing.
    ASSERT_TRUE(disk.MakeReadOnly());
    SettingStore store;
    // False here means that saving will not work, not that nothing was loaded: the stored values
    // are found below, and a later Set changes them in memory only.
    EXPECT_FALSE(store.Open(m_File));
    EXPECT_EQ(store.Get("Count", 0), -12);
    EXPECT_EQ(store.GetObject<Record>("Setting.GameData"), (Record{42, {1, 3}}));
    EXPECT_THAT(m_Log.str(), HasSubstr("can be read but not written"));
    EXPECT_THAT(m_Log.str(), HasSubstr("saving is off"));
    EXPECT_TRUE(store.SetAsidePath().empty());
    store.Set("Count", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.Get("Count", 0), 2);
}

}  // namespace
