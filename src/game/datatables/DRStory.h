// One story page: its title, text and the finished level that unlocks it; the id is the page number.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRStory final : public DataRow<DRStory> {
public:
    static constexpr std::string_view RowName = "DRStory";

    const std::string& Title() const { return m_Title; }
    const std::string& Detail() const { return m_Detail; }
    int UnlockLevel() const { return m_UnlockLevel; }

private:
    friend class DataRow<DRStory>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("Title", row.m_Title);
        visit("Detail", row.m_Detail);
        visit("UnlockLevel", row.m_UnlockLevel);
    }

    std::string m_Title;
    std::string m_Detail;
    int m_UnlockLevel = 0;
};

}  // namespace GameMain
