// Published by the data table manager when a table's read failed: which asset, why, and the caller's note.
// A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include <string>
#include <string_view>

#include "framework/event/PooledEventArgs.h"
#include "framework/resource/UserData.h"

namespace Framework {

class LoadDataTableFailureEventArgs final : public PooledEventArgs<LoadDataTableFailureEventArgs> {
public:
    static LoadDataTableFailureEventArgs& Create(std::string_view dataTableAssetName,
                                                 std::string_view errorMessage, UserData userData) {
        LoadDataTableFailureEventArgs& record = Take();
        record.m_DataTableAssetName = dataTableAssetName;
        record.m_ErrorMessage = errorMessage;
        record.m_UserData = userData;
        return record;
    }

    const std::string& DataTableAssetName() const { return m_DataTableAssetName; }
    // Names the file and, for a malformed table, the line or record and the cell or field.
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    UserData GetUserData() const { return m_UserData; }

    void Clear() override {
        m_DataTableAssetName.clear();
        m_ErrorMessage.clear();
        m_UserData = {};
    }

private:
    std::string m_DataTableAssetName;
    std::string m_ErrorMessage;
    UserData m_UserData;
};

}  // namespace Framework
