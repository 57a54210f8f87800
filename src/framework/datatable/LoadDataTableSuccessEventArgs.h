// Published by the data table manager when a table's read has parsed: which asset, and the caller's note.
// A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include <string>
#include <string_view>

#include "framework/event/PooledEventArgs.h"
#include "framework/resource/UserData.h"

namespace Framework {

class LoadDataTableSuccessEventArgs final : public PooledEventArgs<LoadDataTableSuccessEventArgs> {
public:
    static LoadDataTableSuccessEventArgs& Create(std::string_view dataTableAssetName, UserData userData) {
        LoadDataTableSuccessEventArgs& record = Take();
        record.m_DataTableAssetName = dataTableAssetName;
        record.m_UserData = userData;
        return record;
    }

    const std::string& DataTableAssetName() const { return m_DataTableAssetName; }
    UserData GetUserData() const { return m_UserData; }

    void Clear() override {
        m_DataTableAssetName.clear();
        m_UserData = {};
    }

private:
    std::string m_DataTableAssetName;
    UserData m_UserData;
};

}  // namespace Framework
