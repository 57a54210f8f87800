// One kind of display entity (the effects): its asset and entity group.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DREntity final : public DataRow<DREntity> {
public:
    static constexpr std::string_view RowName = "DREntity";

    const std::string& AssetName() const { return m_AssetName; }
    const std::string& GroupName() const { return m_GroupName; }

private:
    friend class DataRow<DREntity>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AssetName", row.m_AssetName);
        visit("GroupName", row.m_GroupName);
    }

    std::string m_AssetName;
    std::string m_GroupName;
};

}  // namespace GameMain
