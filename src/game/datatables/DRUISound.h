// One interface sound and its playback settings.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRUISound final : public DataRow<DRUISound> {
public:
    static constexpr std::string_view RowName = "DRUISound";

    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    float Volume() const { return m_Volume; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    friend class DataRow<DRUISound>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AssetName", row.m_AssetName);
        visit("Priority", row.m_Priority);
        visit("Volume", row.m_Volume);
        visit("PauseCoveredUIForm", row.m_PauseCoveredUIForm);
    }

    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace GameMain
