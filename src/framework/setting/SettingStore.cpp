/*
 * Keeps settings in memory and mirrors them to one SQLite file. Opening first checks and reads an
 * existing file through a connection of its own, closes that, and only then connects for writing
 * and prepares the table. Each step hands back an optional OpenFailure, whose Unreadable flag
 * decides whether OpenFile moves the file away and starts a clean one or leaves it alone and works
 * from memory. Saving rewrites the whole table in one transaction and first tries to reopen a
 * store that is not connected. The steps share m_Database, which a failed step closes before it
 * returns, so the next attempt can connect anew.
 */
#include "framework/setting/SettingStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace Framework {
namespace {

// Stamped into the file's user_version on each successful open. CheckAndRead rejects a file with a
// higher number; one with an equal or lower number is read as it is, with no conversion step.
constexpr int SchemaVersion = 1;

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves the pointer null and SQLite's message on the connection, so callers
    // test the statement and then report through Failed or fault.
    Statement(sqlite3* database, const char* sql) {
        sqlite3_prepare_v2(database, sql, -1, &m_Statement, nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(m_Statement); }
    // A copy would finalize the same statement twice.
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
    // The low byte of an extended code is the primary one: 267 (SQLITE_CORRUPT_VTAB) & 0xFF gives
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    // Appended to the full name, not swapped for the extension: "settings.sqlite" becomes
    // "settings.sqlite-wal", the name SQLite itself looks for.
    return std::filesystem::path(file.string() + std::string(suffix));
}

// The files SQLite keeps beside a store; each belongs to that store and to no other.
constexpr std::array<const char*, 3> Journals = {"-wal", "-shm", "-journal"};

// True when the file or one of its journals exists. A stray journal alone also makes a name taken,
// since SQLite would treat it as belonging to a store moved there.
bool AnyOf(const std::filesystem::path& file) {
    std::error_code status;
    if (std::filesystem::exists(file, status)) return true;
    return std::any_of(Journals.begin(), Journals.end(), [&](const char* journal) {
        return std::filesystem::exists(WithSuffix(file, journal), status);
    });
}

// file.unreadable-<time>, numbered when a store was already set aside in the same second.
bool HasWriteAheadLog(const std::filesystem::path& file) {
    std::error_code status;
    const std::filesystem::path log = WithSuffix(file, "-wal");
    // An empty log holds no commits and counts as none. When the size can not be read, file_size
    // returns the largest value, so the log counts as present and the immutable open is not tried.
    return std::filesystem::exists(log, status) && std::filesystem::file_size(log, status) > 0;
}

// The file as a URI that opens it read-only with no locks and no log.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        // Characters with a meaning in a URI, and spaces and control bytes, are written as hex:
        // "/data/a b#1" becomes "file:/data/a%20b%231?immutable=1". The cast keeps bytes above
        // 0x7F from comparing as negative, so UTF-8 names pass through unchanged.
        if (c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x21)
            uri += fmt::format("%{0:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".unreadable-" + Timestamp();
    std::filesystem::path candidate = base;
    // Each try starts from base again, so the names run base, base-1, base-2 and the numbers do
    // not pile up.
    for (int n = 1; AnyOf(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Flushes the folder's entries, so that links, renames and removals made in it survive a power
// loss. Best effort: a folder that can not be opened is skipped without an error. An empty path,
// the parent of a bare file name, means the current folder.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Gives a store and its journals the names of `to` so that a kill at any moment leaves one whole copy:
// the new names come first, as links, the journals before the file (a copy with its file has its
// journals); then the old names go, the file first (SQLite drops journals left without their file when it
// makes a clean one there). Without links the files are renamed in the same order.
std::error_code MoveStore(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> names;
    std::error_code error;
    for (const char* journal : Journals)
        if (std::filesystem::exists(WithSuffix(from, journal), error))
            names.emplace_back(WithSuffix(from, journal), WithSuffix(to, journal));
    // The store goes last in the list; the forward loops therefore handle journals first and the
    // reverse loop below handles the store first.
    names.emplace_back(from, to);
    std::size_t linked = 0;
    for (; linked < names.size(); ++linked) {
        std::filesystem::create_hard_link(names[linked].first, names[linked].second, error);
        if (error) break;
    }
    // One failed link switches the whole move to renames. Only the links made by this call, those
    // before index linked, are taken back first. A rename that fails ends the move there, with the
    // earlier renames kept.
    if (error) {
        for (std::size_t i = 0; i < linked; ++i) std::filesystem::remove(names[i].second, error);
        for (const auto& [old, now] : names) {
            std::filesystem::rename(old, now, error);
            if (error) return error;
        }
        SyncFolder(to.parent_path());
        return {};
    }
    // The new names must be on disk before the old ones go; otherwise a power loss could keep the
    // removals and lose the links.
    SyncFolder(to.parent_path());
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        std::filesystem::remove(name->first, error);
    SyncFolder(from.parent_path());
    return {};
}

// Keeps text under "<key>.Unreadable.<time>" in values and drops the oldest copies of key beyond
// the newest few. The copy's key.
std::string KeepTextAside(DataNode& values, std::string_view key, std::string text) {
    const std::string prefix = fmt::format("{0}.Unreadable.", key);
    const std::string base = prefix + Timestamp();
    // Later copies of the same second are numbered on from the last, so that names sort by age.
    int last = -1;
    // The bare name counts as 0 and a numbered one as its number, so copies within one second are
    // named base, base-001, base-002. Three digits keep them in order: -010 sorts after -009.
    for (auto it = values.Values().lower_bound(base);
         it != values.Values().end() && it->first.starts_with(base); ++it)
        last = std::max(last,
                        it->first.size() > base.size() ? std::atoi(it->first.c_str() + base.size() + 1) : 0);
    const std::string copyKey = last < 0 ? base : fmt::format("{0}-{1:03}", base, last + 1);
    values.Set(copyKey, std::move(text));
    // The keys are collected first because removing an entry while walking the map would
    // invalidate the iterator.
    std::vector<std::string> copies;
    for (auto it = values.Values().lower_bound(prefix);
         it != values.Values().end() && it->first.starts_with(prefix); ++it)
        copies.push_back(it->first);
    // Timestamped names sort by age.
    for (std::size_t i = 0; i + SettingStore::KeptAsideCount < copies.size(); ++i) values.Remove(copies[i]);
    return copyKey;
}

// One stored row into values; the reason when its type or its value is not one this store writes.
std::optional<std::string> ReadRow(sqlite3_stmt* row, const char* key, DataNode& values) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const std::string_view type = typeText ? typeText : "";
    // Read before the value is fetched as text, since that fetch may convert it and leave the
    // reported type undefined.
    const int storage = sqlite3_column_type(row, 2);
    if (type == "bool" && storage == SQLITE_INTEGER) {
        values.Set(key, sqlite3_column_int64(row, 2) != 0);
    } else if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits. A stored 3000000000 is reported as no int instead of being
        // cut down to a wrong value.
        if (value < INT_MIN || value > INT_MAX) return fmt::format("{0} is no int", value);
        values.Set(key, static_cast<int>(value));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values.Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == "string" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // The byte count is asked for after the text, so it is the length of the UTF-8 form, and
        // it keeps zero bytes inside the string.
        values.Set(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    } else {
        return fmt::format("it is stored as '{0}', which this game does not write", type);
    }
    return std::nullopt;
}

// The stored value of a row as text, whatever its type.
std::string RowText(sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))) : std::string();
}

// Binds the third parameter of the insert in WriteValues. Text is bound without a copy, so the
// value must stay unchanged in m_Values until the row has been stepped. Bool and int are both
// bound as integers; the Type column tells them apart when ReadRow loads them.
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
    // Cleared here so that afterwards it tells whether this attempt read the file, not an earlier
    // one.
    m_HasReadFile = false;
    return OpenFile();
}

bool SettingStore::Reopen() {
    if (m_FilePath.empty()) return false;
    // A copy, because a successful read replaces m_Values.
    const DataNode memory = m_Values;
    const bool hadRead = m_HasReadFile;
    Close();
    m_HasReadFile = false;
    const bool opened = OpenFile();
    // Memory wins if it already came from the file, or if the file still can not be read.
    // Otherwise the file wins and memory only fills the gaps. Take Volume=3 in memory, Volume=7
    // and Level=2 in the file: when the file was read before, the result is Volume=3 alone, as
    // Level was removed since; when it was not, the result is Volume=7 and Level=2.
    if (hadRead || !m_HasReadFile) {
        m_Values = memory;
        m_HasReadFile = hadRead || m_HasReadFile;
    } else {
        for (const auto& [key, value] : memory.Values())
            if (!m_Values.Has(key)) std::visit([&](const auto& held) { m_Values.Set(key, held); }, value);
    }
    if (opened) Engine::Log::Info("The settings store '{0}' is open again.", m_FilePath.string());
    return opened;
}

bool SettingStore::OpenFile() {
    const std::filesystem::path& file = m_FilePath;
    m_SetAsidePath.clear();
    m_OpenFailure.clear();
    std::optional<OpenFailure> failure = TryOpen(file);
    if (!failure) return true;
    m_OpenFailure = failure->Reason;
    // A lock, a full disk or a missing permission says nothing against the file, so it stays where
    // it is. m_HasReadFile, reset by both callers, then tells whether the failure came after the
    // values were loaded.
    if (!failure->Unreadable) {
        if (m_HasReadFile) {
            Engine::Log::Error(
                "The settings store '{0}' can be read but not written ({1}); its values are loaded, and "
                "saving is off until it can be written.",
                file.string(), failure->Reason);
        } else {
            Engine::Log::Error(
                "Can not open the settings store '{0}': {1}. Settings are kept in memory only.",
                file.string(), failure->Reason);
        }
        return false;
    }
    if (!SetAside(file, failure->Reason)) return false;
    // The path is free now, so this second try takes the branch for an absent file and creates a
    // new store.
    if (std::optional<OpenFailure> again = TryOpen(file)) {
        m_OpenFailure = again->Reason;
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
    // Reopen merges values never read from the file into memory before WriteValues empties the
    // table; writing without that step would erase them.
    if (!m_Database && !Reopen()) {
        Engine::Log::Error("Can not save the settings to '{0}': {1}.", m_FilePath.string(),
                           m_OpenFailure.empty() ? "the store is not open" : m_OpenFailure);
        return false;
    }
    std::optional<std::string> fault = WriteValues();
    if (!fault) return true;
    Engine::Log::Error("Can not save the settings to '{0}': {1}.", m_FilePath.string(), *fault);
    // A failed write can leave the transaction open, and the next BEGIN would then fail. The cause
    // was copied into fault beforehand, because this call replaces SQLite's message. When BEGIN
    // itself failed there is nothing to roll back and the error is ignored.
    sqlite3_exec(m_Database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::optional<SettingStore::OpenFailure> SettingStore::TryOpen(const std::filesystem::path& file) {
    std::error_code status;
    const bool present = std::filesystem::exists(file, status);
    // An error here does not mean the file is absent. Going on as if it were would clear the
    // values in memory.
    if (status) return OpenFailure{"can not look for the file: " + status.message(), false};
    if (present) {
        if (std::optional<OpenFailure> failure = ReadExisting(file)) return failure;
    } else {
        m_Values.Clear();
        m_HasReadFile = true;
    }
    // A failure here is not checked; it shows up as Connect being unable to open the file.
    std::filesystem::create_directories(file.parent_path(), status);
    if (std::optional<OpenFailure> failure = Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        return failure;
    }
    // Runs only after an existing file has passed its check and been read, because these
    // statements write to it. In WAL mode, synchronous=FULL syncs the log at each commit, so a
    // finished Save survives a power loss.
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

std::optional<SettingStore::OpenFailure> SettingStore::ReadExisting(const std::filesystem::path& file) {
    // Checked and read through a read-only connection: closing a writable one would replay and delete the
    // write-ahead log of a damaged file before it could be set aside.
    std::optional<OpenFailure> failure = Connect(file, SQLITE_OPEN_READONLY);
    if (!failure) failure = CheckAndRead();
    // A hot journal (a write cut short, even the very first) is rolled back only by a writable
    // connection; rolling back restores the last commit.
    if (failure && failure->Code == SQLITE_READONLY_ROLLBACK) {
        // The failed attempt has already closed its connection, so m_Database can be assigned
        // again without leaking one.
        failure = Connect(file, SQLITE_OPEN_READWRITE);
        if (!failure) failure = CheckAndRead();
    }
    // In a folder that can not be written SQLite can not make the index of a store's write-ahead log; with
    // no log beside it the file alone is the whole store, and nothing can change it meanwhile.
    if (failure && (failure->Code & 0xFF) == SQLITE_CANTOPEN && !HasWriteAheadLog(file)) {
        failure = Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!failure) failure = CheckAndRead();
    }
    // The failure left from the last attempt made is the one reported, and m_HasReadFile stays as
    // it was.
    if (failure) return failure;
    m_HasReadFile = true;
    // TryOpen connects again for writing, which overwrites m_Database.
    Close();
    return std::nullopt;
}

std::optional<SettingStore::OpenFailure> SettingStore::Connect(const std::filesystem::path& file, int flags) {
    // SQLite reads the file lazily, so a file that is no database usually opens here and fails in
    // QuickCheck. A failed open still yields a handle that carries the message and needs closing;
    // Failed does both.
    if (sqlite3_open_v2(file.c_str(), &m_Database, flags, nullptr) != SQLITE_OK) {
        return Failed("can not open the file");
    }
    sqlite3_extended_result_codes(m_Database, 1);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(m_Database, 2000);
    return std::nullopt;
}

std::optional<SettingStore::OpenFailure> SettingStore::CheckAndRead() {
    // The integrity check comes first, so neither the version nor the values are taken from a
    // damaged file.
    if (std::optional<OpenFailure> damaged = QuickCheck()) return damaged;
    {
        Statement version(m_Database, "PRAGMA user_version");
        if (!version || sqlite3_step(version.Get()) != SQLITE_ROW) return Failed("can not read the version");
        if (sqlite3_column_int(version.Get(), 0) > SchemaVersion) {
            Close();
            // Marked unreadable so that the file is moved away whole; this version would otherwise
            // stamp its own number on it and replace its rows.
            return OpenFailure{"it was written by a newer version of the game", true};
        }
    }
    return ReadValues();
}

// A sound file gives the single row "ok"; a damaged one gives up to three findings, joined here
// with "; ". If stepping stops for another reason, Failed sorts it by code: a file that is no
// database is set aside, a locked one is not.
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
    // Keeps the finding on one line in the log.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return OpenFailure{"integrity check: " + verdict, true};
}

std::optional<SettingStore::OpenFailure> SettingStore::ReadValues() {
    // Filled apart and moved into m_Values at the end, so a read that breaks off midway leaves the
    // values in memory untouched.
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
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        if (!key) {
            Close();
            return OpenFailure{"it holds a value without a key", true};
        }
        // One odd row costs that setting alone, never the others.
        if (std::optional<std::string> odd = ReadRow(select.Get(), key, values)) {
            // The text is kept by the call inside the log arguments; removing this log line would
            // lose the row at the next Save. The copy goes into values, not m_Values, which is
            // replaced below.
            Engine::Log::Error("Setting '{0}' can not be read ({1}); its text was kept under '{2}'.", key,
                               *odd, KeepTextAside(values, key, RowText(select.Get())));
        }
    }
    if (step != SQLITE_DONE) return Failed("can not read the values");
    m_Values = std::move(values);
    return std::nullopt;
}

// The code and message belong to the connection, so both are copied before Close. The code also
// sets Unreadable, which makes the caller set the file aside or leave it.
SettingStore::OpenFailure SettingStore::Failed(std::string_view what) {
    const int code = sqlite3_extended_errcode(m_Database);
    OpenFailure failure{fmt::format("{0}: {1}", what, sqlite3_errmsg(m_Database)), IsUnreadableFile(code),
                        code};
    Close();
    return failure;
}

bool SettingStore::SetAside(const std::filesystem::path& file, const std::string& reason) {
    const std::filesystem::path target = FreeSetAsideName(file);
    // On failure the move's error replaces the reason for the failed open, so a later failed Save
    // would otherwise have no cause to name; the path set aside stays empty.
    if (const std::error_code error = MoveStore(file, target)) {
        m_OpenFailure = error.message();
        Engine::Log::Error(
            "The settings store '{0}' can not be read ({1}) and could not be moved to '{2}': {3}. "
            "Settings are kept in memory only.",
            file.string(), reason, target.string(), error.message());
        return false;
    }
    m_SetAsidePath = target;
    return true;
}

std::optional<std::string> SettingStore::WriteValues() {
    const auto fault = [this] { return std::optional<std::string>(sqlite3_errmsg(m_Database)); };
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through. Emptying the table first makes keys removed from memory vanish from the file too.
    // On a fault the transaction is left for Save to roll back.
    if (sqlite3_exec(m_Database, "BEGIN IMMEDIATE; DELETE FROM Settings", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return fault();
    }
    {
        Statement insert(m_Database, "INSERT INTO Settings (Key, Type, Value) VALUES (?1, ?2, ?3)");
        if (!insert) return fault();
        for (const auto& [key, value] : m_Values.Values()) {
            // A stepped statement refuses new bindings until it is reset; on the first row this
            // does nothing.
            sqlite3_reset(insert.Get());
            const bool bound = sqlite3_bind_text(insert.Get(), 1, key.data(), static_cast<int>(key.size()),
                                                 SQLITE_STATIC) == SQLITE_OK &&
                               sqlite3_bind_text(insert.Get(), 2, DataNode::TypeName(value), -1,
                                                 SQLITE_STATIC) == SQLITE_OK &&
                               BindValue(insert.Get(), value);
            if (!bound || sqlite3_step(insert.Get()) != SQLITE_DONE) return fault();
        }
    }
    if (sqlite3_exec(m_Database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fault();
    return std::nullopt;
}

void SettingStore::SetAsideValue(std::string_view key, const char* reason) {
    // The argument list does the keeping here too: the text is copied to its new key before the
    // original is removed below.
    Engine::Log::Error("Setting '{0}' can not be read ({1}); its text was kept under '{2}'.", key, reason,
                       KeepTextAside(m_Values, key, m_Values.Get(key, "")));
    m_Values.Remove(key);
}

// Unlike SetAsideValue, leaves the value under its own key, for the caller to overwrite with the
// repaired one.
void SettingStore::KeepAside(std::string_view key, std::string_view reason) {
    Engine::Log::Warning("Setting '{0}' {1}; its text as it was is kept under '{2}'.", key, reason,
                         KeepTextAside(m_Values, key, m_Values.Get(key, "")));
}

void SettingStore::Close() {
    // Failure paths call this while a Statement is still alive. sqlite3_close_v2 then frees the
    // connection once the last statement is finalized, where sqlite3_close would refuse and the
    // handle would leak. Calling Close twice is harmless, since the pointer is nulled.
    if (m_Database) sqlite3_close_v2(m_Database);
    m_Database = nullptr;
}

}  // namespace Framework
