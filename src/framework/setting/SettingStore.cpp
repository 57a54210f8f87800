#include "framework/setting/SettingStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace Framework {
namespace {

constexpr int SchemaVersion = 1;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        sqlite3_prepare_v2(database, sql, -1, &m_Statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_Statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_Statement != nullptr; }
    sqlite3_stmt* Get() const { return m_Statement; }

private:
    sqlite3_stmt* m_Statement = nullptr;
};

// Local time as "20261222-221512", for names of things set aside.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Damage in the file itself, as opposed to a lock, a full disk or missing permissions.
bool IsUnreadableFile(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// file.unreadable-<time>, numbered when a store was already set aside in the same second.
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".unreadable-" + Timestamp();
    std::filesystem::path candidate = base;
    for (int n = 1;
         std::filesystem::exists(candidate) || std::filesystem::exists(WithSuffix(candidate, "-wal")); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// One stored row into values; false when its type or its value is not one this store writes.
bool ReadRow(sqlite3_stmt* row, DataNode& values) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    if (!key || !typeText) return false;
    const std::string_view type = typeText;
    const int storage = sqlite3_column_type(row, 2);
    if (type == "bool" && storage == SQLITE_INTEGER) {
        values.Set(key, sqlite3_column_int64(row, 2) != 0);
    } else if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < INT_MIN || value > INT_MAX) return false;
        values.Set(key, static_cast<int>(value));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values.Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == "string" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        values.Set(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    } else {
        return false;
    }
    return true;
}

bool BindValue(sqlite3_stmt* insert, const DataValue& value) {
    return std::visit(
               [&](const auto& held) {
                   using T = std::decay_t<decltype(held)>;
                   if constexpr (std::is_same_v<T, std::string>) {
                       return sqlite3_bind_text(insert, 3, held.data(), static_cast<int>(held.size()),
                                                SQLITE_STATIC);
                   } else if constexpr (std::is_same_v<T, float>) {
                       return sqlite3_bind_double(insert, 3, held);
                   } else {
                       return sqlite3_bind_int(insert, 3, held);
                   }
               },
               value) == SQLITE_OK;
}

}  // namespace

SettingStore::~SettingStore() {
    Close();
}

bool SettingStore::Open(const std::filesystem::path& file) {
    Close();
    m_FilePath = file;
    m_SetAsidePath.clear();
    std::optional<OpenFailure> failure = TryOpen(file);
    if (!failure) return true;
    if (!failure->Unreadable) {
        Engine::Log::Error("Can not open the settings store '{0}': {1}. Settings are kept in memory only.",
                           file.string(), failure->Reason);
        return false;
    }
    if (!SetAside(file, failure->Reason)) return false;
    if (std::optional<OpenFailure> again = TryOpen(file)) {
        Engine::Log::Error(
            "The settings store '{0}' can not be read ({1}); it was moved to '{2}', but a clean store "
            "could not be made: {3}. Settings are kept in memory only.",
            file.string(), failure->Reason, m_SetAsidePath.string(), again->Reason);
        return false;
    }
    Engine::Log::Error(
        "The settings store '{0}' can not be read ({1}); it was moved to '{2}' and a clean store was "
        "made.",
        file.string(), failure->Reason, m_SetAsidePath.string());
    return true;
}

bool SettingStore::Save() {
    if (!m_Database) {
        Engine::Log::Error("Can not save the settings to '{0}': the store is not open.", m_FilePath.string());
        return false;
    }
    if (WriteValues()) return true;
    Engine::Log::Error("Can not save the settings to '{0}': {1}.", m_FilePath.string(),
                       sqlite3_errmsg(m_Database));
    sqlite3_exec(m_Database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::optional<SettingStore::OpenFailure> SettingStore::TryOpen(const std::filesystem::path& file) {
    std::error_code status;
    if (std::filesystem::exists(file, status)) {
        // Checked and read through a read-only connection: closing a writable one would replay and delete
        // the journal of a damaged file before it could be set aside.
        if (std::optional<OpenFailure> failure = Connect(file, SQLITE_OPEN_READONLY)) return failure;
        if (std::optional<OpenFailure> failure = CheckAndRead()) return failure;
        Close();
    } else {
        m_Values.Clear();
    }
    std::filesystem::create_directories(file.parent_path(), status);
    if (std::optional<OpenFailure> failure = Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        return failure;
    }
    const std::string setup = fmt::format(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA user_version={0};"
        "CREATE TABLE IF NOT EXISTS Settings"
        " (Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, Value NOT NULL)",
        SchemaVersion);
    if (sqlite3_exec(m_Database, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Failed("can not prepare the store");
    }
    return std::nullopt;
}

std::optional<SettingStore::OpenFailure> SettingStore::Connect(const std::filesystem::path& file, int flags) {
    if (sqlite3_open_v2(file.c_str(), &m_Database, flags, nullptr) != SQLITE_OK) {
        return Failed("can not open the file");
    }
    sqlite3_extended_result_codes(m_Database, 1);
    sqlite3_busy_timeout(m_Database, 2000);
    return std::nullopt;
}

std::optional<SettingStore::OpenFailure> SettingStore::CheckAndRead() {
    if (std::optional<OpenFailure> damaged = QuickCheck()) return damaged;
    {
        Statement version(m_Database, "PRAGMA user_version");
        if (!version || sqlite3_step(version.Get()) != SQLITE_ROW) return Failed("can not read the version");
        if (sqlite3_column_int(version.Get(), 0) > SchemaVersion) {
            Close();
            return OpenFailure{"it was written by a newer version of the game", true};
        }
    }
    return ReadValues();
}

std::optional<SettingStore::OpenFailure> SettingStore::QuickCheck() {
    Statement check(m_Database, "PRAGMA quick_check(3)");
    int step = check ? sqlite3_step(check.Get()) : SQLITE_ERROR;
    std::string verdict;
    for (; step == SQLITE_ROW; step = sqlite3_step(check.Get())) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        verdict += (verdict.empty() ? "" : "; ") + std::string(line ? line : "");
    }
    if (step != SQLITE_DONE) return Failed("the integrity check did not run");
    if (verdict == "ok") return std::nullopt;
    Close();
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return OpenFailure{"integrity check: " + verdict, true};
}

std::optional<SettingStore::OpenFailure> SettingStore::ReadValues() {
    DataNode values;
    Statement table(m_Database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Settings'");
    if (!table) return Failed("can not read the values");
    if (sqlite3_step(table.Get()) != SQLITE_ROW) {  // a new store
        m_Values = std::move(values);
        return std::nullopt;
    }
    Statement select(m_Database, "SELECT Key, Type, Value FROM Settings");
    int step = select ? sqlite3_step(select.Get()) : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = sqlite3_step(select.Get())) {
        if (!ReadRow(select.Get(), values)) {
            Close();
            return OpenFailure{"it holds a value this game does not write", true};
        }
    }
    if (step != SQLITE_DONE) return Failed("can not read the values");
    m_Values = std::move(values);
    return std::nullopt;
}

SettingStore::OpenFailure SettingStore::Failed(std::string_view what) {
    OpenFailure failure{fmt::format("{0}: {1}", what, sqlite3_errmsg(m_Database)),
                        IsUnreadableFile(sqlite3_extended_errcode(m_Database))};
    Close();
    return failure;
}

bool SettingStore::SetAside(const std::filesystem::path& file, const std::string& reason) {
    const std::filesystem::path target = FreeSetAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    // The write-ahead log belongs to the damaged file; left behind, it would be replayed into the clean one.
    for (const char* journal : {"-wal", "-shm"}) {
        if (!error && std::filesystem::exists(WithSuffix(file, journal))) {
            std::filesystem::rename(WithSuffix(file, journal), WithSuffix(target, journal), error);
        }
    }
    if (error) {
        Engine::Log::Error(
            "The settings store '{0}' can not be read ({1}) and could not be moved to '{2}': {3}. "
            "Settings are kept in memory only.",
            file.string(), reason, target.string(), error.message());
        return false;
    }
    m_SetAsidePath = target;
    return true;
}

bool SettingStore::WriteValues() {
    if (sqlite3_exec(m_Database, "BEGIN IMMEDIATE; DELETE FROM Settings", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    Statement insert(m_Database, "INSERT INTO Settings (Key, Type, Value) VALUES (?1, ?2, ?3)");
    if (!insert) return false;
    for (const auto& [key, value] : m_Values.Values()) {
        sqlite3_reset(insert.Get());
        const bool bound =
            sqlite3_bind_text(insert.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) ==
                SQLITE_OK &&
            sqlite3_bind_text(insert.Get(), 2, DataNode::TypeName(value), -1, SQLITE_STATIC) == SQLITE_OK &&
            BindValue(insert.Get(), value);
        if (!bound || sqlite3_step(insert.Get()) != SQLITE_DONE) return false;
    }
    return sqlite3_exec(m_Database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingStore::SetAsideValue(std::string_view key, const char* reason) {
    const std::string copyKey = fmt::format("{0}.Unreadable.{1}", key, Timestamp());
    m_Values.Set(copyKey, m_Values.Get(key, ""));
    m_Values.Remove(key);
    Engine::Log::Error("Setting '{0}' can not be read ({1}); its text was kept under '{2}'.", key, reason,
                       copyKey);
}

void SettingStore::Close() {
    if (m_Database) sqlite3_close_v2(m_Database);
    m_Database = nullptr;
}

}  // namespace Framework
