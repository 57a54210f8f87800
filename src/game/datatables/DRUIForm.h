// One form: its asset, group and opening rules; the id is the UIFormId value.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRUIForm final : public DataRow<DRUIForm> {
public:
    static constexpr std::string_view RowName = "DRUIForm";

    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    friend class DataRow<DRUIForm>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AssetName", row.m_AssetName);
        visit("UIGroupName", row.m_UIGroupName);
        visit("AllowMultiInstance", row.m_AllowMultiInstance);
        visit("PauseCoveredUIForm", row.m_PauseCoveredUIForm);
    }

    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace GameMain
