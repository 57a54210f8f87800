/*
 * Loads table files through the resource manager and reports each outcome on the event bus.
 * ReadData starts the load and remembers the table by its key; CompleteRead finds the table again,
 * parses the bytes into it and fires success. A failed load, a vanished table and a failed parse
 * all end in PublishFailure.
 */
#include "framework/datatable/DataTableManager.h"

#include <exception>

#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"

namespace Framework {

DataTableManager::DataTableManager(ResourceManager& resource, EventBus& event)
    : m_Resource(resource), m_Event(event) {}

DataTableManager::~DataTableManager() = default;

void DataTableManager::ReadData(const DataTableBase& table, std::string_view assetName, int priority,
                                UserData userData) {
    // The table is found again by its key on completion: it may have been destroyed in between.
    std::pair<std::type_index, std::string> key{table.RowType(), table.Name()};
    // The callbacks capture this, so each tests the weak pointer first and does nothing once the
    // manager is gone.
    std::weak_ptr<char> alive = m_Alive;
    m_Resource.LoadAsset(
        std::string(assetName), priority,
        [this, alive, key](std::string_view assetPath, std::string_view bytes, UserData data) {
            if (!alive.expired()) CompleteRead(key, assetPath, bytes, data);
        },
        [this, alive](std::string_view assetPath, std::string_view message, UserData data) {
            if (!alive.expired()) PublishFailure(assetPath, message, data);
        },
        userData);
}

void DataTableManager::CompleteRead(const std::pair<std::type_index, std::string>& key,
                                    std::string_view assetPath, std::string_view bytes, UserData userData) {
    // A table made anew under the same key during the load is found here and gets the rows.
    auto found = m_Tables.find(key);
    if (found == m_Tables.end()) {
        PublishFailure(assetPath, "The data table was destroyed before its read completed.", userData);
        return;
    }
    try {
        found->second->ParseData(assetPath,
                                 {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::exception& e) {
        PublishFailure(assetPath, e.what(), userData);
        return;
    }
    // Stands outside the try, so an exception from firing is not reported as a failed parse.
    m_Event.Fire(nullptr, LoadDataTableSuccessEventArgs::Create(assetPath, userData));
}

void DataTableManager::PublishFailure(std::string_view assetPath, std::string_view message,
                                      UserData userData) {
    m_Event.Fire(nullptr, LoadDataTableFailureEventArgs::Create(assetPath, message, userData));
}

}  // namespace Framework
