// One chapter of four levels: its title, level range and background picture.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRChapter final : public DataRow<DRChapter> {
public:
    static constexpr std::string_view RowName = "DRChapter";

    const std::string& Title() const { return m_Title; }
    int FirstLevel() const { return m_FirstLevel; }
    int LastLevel() const { return m_LastLevel; }
    const std::string& BgAssetName() const { return m_BgAssetName; }

private:
    friend class DataRow<DRChapter>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("Title", row.m_Title);
        visit("FirstLevel", row.m_FirstLevel);
        visit("LastLevel", row.m_LastLevel);
        visit("BgAssetName", row.m_BgAssetName);
    }

    std::string m_Title;
    int m_FirstLevel = 0;
    int m_LastLevel = 0;
    std::string m_BgAssetName;
};

}  // namespace GameMain
