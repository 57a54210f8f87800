// The persistent settings: typed values and JSON objects under string keys, kept in memory and written
// to one SQLite file by Save(). Owned by the game's service registry; main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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
    // is damaged or not a store is never written to: it is renamed with a timestamp suffix (with its
    // journal files), the error is logged naming both paths, and a clean store is made. False, logged,
    // when no store could be opened (then values live in memory only and Save fails).
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_Database != nullptr; }
    const std::filesystem::path& FilePath() const { return m_FilePath; }
    // Where the last Open moved an unreadable file; empty when it did not.
    const std::filesystem::path& SetAsidePath() const { return m_SetAsidePath; }

    // Writes every value in one transaction, replacing what the file held. False, logged, when it fails;
    // the file then keeps what it had before.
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

    // The object stored under key as JSON text, through nlohmann's from_json for T. None when nothing is
    // stored; also none when the text cannot be read as a T, in which case the text is kept under
    // "<key>.Unreadable.<time>" (logged) so the caller can start from defaults without losing it.
    template <class T>
    std::optional<T> GetObject(std::string_view key) {
        const std::string* text = m_Values.Find<std::string>(key);
        if (!text) return std::nullopt;
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception& fault) {
            SetAsideValue(key, fault.what());
            return std::nullopt;
        }
    }
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        m_Values.Set(key, nlohmann::json(value).dump());
    }

    const DataNode& Values() const { return m_Values; }

private:
    struct OpenFailure {
        std::string Reason;
        bool Unreadable;  // the file itself is bad (set it aside), not the disk or a lock
    };

    std::optional<OpenFailure> TryOpen(const std::filesystem::path& file);
    std::optional<OpenFailure> Connect(const std::filesystem::path& file, int flags);
    std::optional<OpenFailure> CheckAndRead();
    std::optional<OpenFailure> QuickCheck();
    std::optional<OpenFailure> ReadValues();
    // The failure of the last SQLite call, described as what was being done; closes the database.
    OpenFailure Failed(std::string_view what);
    bool SetAside(const std::filesystem::path& file, const std::string& reason);
    bool WriteValues();
    void SetAsideValue(std::string_view key, const char* reason);
    void Close();

    DataNode m_Values;
    sqlite3* m_Database = nullptr;
    std::filesystem::path m_FilePath;
    std::filesystem::path m_SetAsidePath;
};

}  // namespace Framework
