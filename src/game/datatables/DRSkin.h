// One hero skin: its model, picture, name and price; the id is the skin number from 1.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRSkin final : public DataRow<DRSkin> {
public:
    static constexpr std::string_view RowName = "DRSkin";

    int Model() const { return m_Model; }
    int Image() const { return m_Image; }
    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }

private:
    friend class DataRow<DRSkin>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("Model", row.m_Model);
        visit("Image", row.m_Image);
        visit("Name", row.m_Name);
        visit("Price", row.m_Price);
    }

    int m_Model = 0;
    int m_Image = 0;
    std::string m_Name;
    int m_Price = 0;
};

}  // namespace GameMain
