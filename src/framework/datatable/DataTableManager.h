// The data table manager: one table per row type (and optional name), created on request and filled by an
// asynchronous read through the resource manager, whose outcome is published as a load event. Owned by the
// game's service registry for the whole run; main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "framework/datatable/DataTable.h"
#include "framework/resource/UserData.h"

namespace Framework {

class EventBus;
class ResourceManager;

class DataTableManager {
public:
    // Both services must outlive the manager. A read still pending when the manager is destroyed is dropped
    // without an event.
    DataTableManager(ResourceManager& resource, EventBus& event);
    ~DataTableManager();
    DataTableManager(const DataTableManager&) = delete;
    DataTableManager& operator=(const DataTableManager&) = delete;

    // The table of TRow named name, created empty unless it exists (then it is returned as it is).
    template <class TRow>
    DataTable<TRow>& CreateDataTable(std::string_view name = {}) {
        auto found = m_Tables.find(Key{typeid(TRow), name});
        if (found != m_Tables.end()) return static_cast<DataTable<TRow>&>(*found->second);
        auto table = std::make_unique<DataTable<TRow>>(std::string(name));
        DataTable<TRow>& created = *table;
        m_Tables.emplace(std::pair{std::type_index(typeid(TRow)), std::string(name)}, std::move(table));
        return created;
    }

    // None when no table of TRow has that name. Looking up allocates nothing.
    template <class TRow>
    const DataTable<TRow>* GetDataTable(std::string_view name = {}) const {
        auto found = m_Tables.find(Key{typeid(TRow), name});
        return found == m_Tables.end() ? nullptr : static_cast<const DataTable<TRow>*>(found->second.get());
    }

    template <class TRow>
    bool HasDataTable(std::string_view name = {}) const {
        return GetDataTable<TRow>(name) != nullptr;
    }

    // False when there was no such table. A read still pending for it then fails.
    template <class TRow>
    bool DestroyDataTable(std::string_view name = {}) {
        auto found = m_Tables.find(Key{typeid(TRow), name});
        if (found == m_Tables.end()) return false;
        m_Tables.erase(found);
        return true;
    }

    int Count() const { return static_cast<int>(m_Tables.size()); }

    // Reads table (one of this manager's) from assetName on a later frame, text or binary by the asset-name
    // rule, and publishes LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs carrying userData.
    // A failed read leaves the table's rows as they were.
    void ReadData(const DataTableBase& table, std::string_view assetName, int priority,
                  UserData userData = {});

private:
    using Key = std::pair<std::type_index, std::string_view>;
    // Orders stored keys and lookup keys alike, so a lookup needs no std::string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Key(a.first, a.second) < Key(b.first, b.second);
        }
    };

    void CompleteRead(const std::pair<std::type_index, std::string>& key, std::string_view assetPath,
                      std::string_view bytes, UserData userData);
    void PublishFailure(std::string_view assetPath, std::string_view message, UserData userData);

    ResourceManager& m_Resource;
    EventBus& m_Event;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<DataTableBase>, KeyLess> m_Tables;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);  // watched by pending reads
};

}  // namespace Framework
