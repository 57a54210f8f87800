// The persistent settings: typed values and JSON objects under string keys, kept in memory and written
// to one SQLite file by Save(). Owned by the game's service registry; main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonText.h"
#include "framework/datanode/DataNode.h"

struct sqlite3;

namespace Framework {

class SettingStore {
public:
    static constexpr const char* FileName = "settings.sqlite";

    SettingStore() = default;  // values live in memory only until Open
    ~SettingStore();           // closes without saving
    SettingStore(const SettingStore&) = delete;
    SettingStore& operator=(const SettingStore&) = delete;

    // Opens or creates the store at file and reads every value, replacing those in memory. A file that
    // is damaged or not a store is never written to: it is set aside under a timestamped name (with its
    // journal files; a kill at any moment of that loses nothing committed), the error is logged naming
    // both paths, and a clean store is made. A single row this game does not write is set aside alone, as
    // text. False, logged, when no store could be opened for writing: the values then live in memory
    // (those read from a store that can be read but not written among them) and each Save tries again.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_Database != nullptr; }
    const std::filesystem::path& FilePath() const { return m_FilePath; }
    // Where the last Open moved an unreadable file; empty when it did not.
    const std::filesystem::path& SetAsidePath() const { return m_SetAsidePath; }
    // The values in memory are those of the file (or changes made to them since): false after an Open
    // that could not read the file, whose values would then be unknown.
    bool HasReadFile() const { return m_HasReadFile; }

    // Opens the file of the last Open again after that failed (a lock held, a folder not writable). Values
    // the file holds that were never read replace those in memory under the same keys: they are older
    // progress that memory does not know of. False, logged, when it still can not be opened.
    bool Reopen();

    // Writes every value in one transaction, replacing what the file held; a store that is not open is
    // opened again first (Reopen). False, logged with the cause, when it fails; the file then keeps what
    // it had before.
    bool Save();

    bool Has(std::string_view key) const { return m_Values.Has(key); }
    bool Remove(std::string_view key) { return m_Values.Remove(key); }
    void RemoveAll() { m_Values.Clear(); }
    std::size_t Count() const { return m_Values.Count(); }

    template <DataValueType T>
    T Get(std::string_view key, T fallback = T{}) const {
        return m_Values.Get(key, std::move(fallback));
    }
    std::string Get(std::string_view key, const char* fallback) const { return m_Values.Get(key, fallback); }
    template <DataValueType T>
    void Set(std::string_view key, T value) {
        m_Values.Set(key, std::move(value));
    }
    void Set(std::string_view key, std::string_view value) { m_Values.Set(key, value); }

    // The object stored under key as JSON text (nested at most JsonText::MaxDepth deep), through nlohmann's
    // from_json for T. None when nothing is stored; also none when the text cannot be read as a T, in
    // which case the text is moved to "<key>.Unreadable.<time>" (logged) so the caller can start from
    // defaults without losing it.
    template <class T>
    std::optional<T> GetObject(std::string_view key) {
        const std::string* text = m_Values.Find<std::string>(key);
        if (!text) return std::nullopt;
        try {
            return Engine::JsonText::Parse(*text, false).get<T>();
        } catch (const nlohmann::json::exception& fault) {
            SetAsideValue(key, fault.what());
            return std::nullopt;
        }
    }
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        m_Values.Set(key, nlohmann::json(value).dump());
    }

    // Keeps a copy of the text under key as "<key>.Unreadable.<time>", logged with the reason; the five
    // newest such copies of a key are kept, older ones dropped. For a caller that repairs what it read.
    void KeepAside(std::string_view key, std::string_view reason);
    static constexpr std::size_t KeptAsideCount = 5;

    const DataNode& Values() const { return m_Values; }

private:
    struct OpenFailure {
        std::string Reason;
        bool Unreadable;  // the file itself is bad (set it aside), not the disk or a lock
        int Code = 0;     // SQLite's extended result code, 0 for failures found by this store
    };

    bool OpenFile();  // opens m_FilePath, setting a bad file aside; logged
    std::optional<OpenFailure> TryOpen(const std::filesystem::path& file);
    std::optional<OpenFailure> ReadExisting(const std::filesystem::path& file);
    std::optional<OpenFailure> Connect(const std::filesystem::path& file, int flags);
    std::optional<OpenFailure> CheckAndRead();
    std::optional<OpenFailure> QuickCheck();
    std::optional<OpenFailure> ReadValues();
    // The failure of the last SQLite call, described as what was being done; closes the database.
    OpenFailure Failed(std::string_view what);
    bool SetAside(const std::filesystem::path& file, const std::string& reason);
    // The cause when the write failed, read before anything else can overwrite SQLite's message.
    std::optional<std::string> WriteValues();
    void SetAsideValue(std::string_view key, const char* reason);
    void Close();

    DataNode m_Values;
    sqlite3* m_Database = nullptr;
    std::filesystem::path m_FilePath;
    std::filesystem::path m_SetAsidePath;
    std::string m_OpenFailure;  // why the last Open or Reopen failed
    bool m_HasReadFile = false;
};

}  // namespace Framework
