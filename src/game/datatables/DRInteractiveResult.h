// One outcome of a contact, applied to the element that reported it.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string>
#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

class DRInteractiveResult final : public DataRow<DRInteractiveResult> {
public:
    static constexpr std::string_view RowName = "DRInteractiveResult";

    bool Disappear() const { return m_Disappear; }
    const std::string& Animation() const { return m_Animation; }
    bool Victory() const { return m_Victory; }
    bool Fail() const { return m_Fail; }
    const std::string& NewElement() const { return m_NewElement; }
    bool InteractiveAgain() const { return m_InteractiveAgain; }

private:
    friend class DataRow<DRInteractiveResult>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("Disappear", row.m_Disappear);
        visit("Animation", row.m_Animation);
        visit("Victory", row.m_Victory);
        visit("Fail", row.m_Fail);
        visit("NewElement", row.m_NewElement);
        visit("InteractiveAgain", row.m_InteractiveAgain);
    }

    bool m_Disappear = false;
    std::string m_Animation;
    bool m_Victory = false;
    bool m_Fail = false;
    std::string m_NewElement;
    bool m_InteractiveAgain = false;
};

}  // namespace GameMain
