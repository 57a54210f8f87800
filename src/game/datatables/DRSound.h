// One sound effect and its playback settings.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

// Keeps an asset name and five settings exactly as the table gives them; no range is checked here.
// The base's parsers fill the members through VisitFields, and the accessors only read them.
class DRSound final : public DataRow<DRSound> {
public:
    static constexpr std::string_view RowName = "DRSound";

    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

private:
    friend class DataRow<DRSound>;

    // The order is the column order of the file and of the binary record. A new field needs its
    // visit at the matching position, or the values after it shift.
    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AssetName", row.m_AssetName);
        visit("Priority", row.m_Priority);
        visit("Loop", row.m_Loop);
        visit("Volume", row.m_Volume);
        visit("SpatialBlend", row.m_SpatialBlend);
        visit("MaxDistance", row.m_MaxDistance);
    }

    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0;
    float m_SpatialBlend = 0;
    float m_MaxDistance = 0;
};

}  // namespace GameMain
