// One music track.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRMusic final : public DataRow<DRMusic> {
public:
    static constexpr std::string_view RowName = "DRMusic";

    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DRMusic>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AssetName", row.m_AssetName);
    }

    std::string m_AssetName;
};

}  // namespace GameMain
