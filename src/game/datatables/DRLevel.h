// One level: its scene name and what winning it awards; the id is the level number from 1.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRLevel final : public DataRow<DRLevel> {
public:
    static constexpr std::string_view RowName = "DRLevel";

    const std::string& LevelName() const { return m_LevelName; }
    int AwardSkinProgress() const { return m_AwardSkinProgress; }
    int AwardCoin() const { return m_AwardCoin; }

private:
    friend class DataRow<DRLevel>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("LevelName", row.m_LevelName);
        visit("AwardSkinProgress", row.m_AwardSkinProgress);
        visit("AwardCoin", row.m_AwardCoin);
    }

    std::string m_LevelName;
    int m_AwardSkinProgress = 0;
    int m_AwardCoin = 0;
};

}  // namespace GameMain
