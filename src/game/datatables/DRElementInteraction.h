// One row of the interaction matrix: for the acting element kind (the id), the outcome id of a contact
// with each of the 17 element kinds. Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <array>
#include <string_view>

#include "game/datatables/DataRow.h"
#include "game/datatables/KeyedArray.h"

namespace GameMain {

class DRElementInteraction final : public DataRow<DRElementInteraction> {
public:
    static constexpr std::string_view RowName = "DRElementInteraction";
    static constexpr int ColumnCount = 17;
    using PropertyArray = KeyedArray<int, ColumnCount>;

    // The outcome id for a contact with element kind id (1 ... 17); throws for any other id.
    int GetInteractiveResult(int id) const { return m_InteractiveResult.Get(id, "GetInteractiveResult"); }
    // The outcome id of pair index (0-based); throws outside 0 ... 16.
    int GetInteractiveResultAt(int index) const {
        return m_InteractiveResult.GetAt(index, "GetInteractiveResultAt");
    }
    int InteractiveResultCount() const { return PropertyArray::Count; }
    // Rebuilds the pairs (k, InteractiveResult k) from the columns; the parsers call it last.
    void GeneratePropertyArray();
    const PropertyArray& InteractiveResultPairs() const { return m_InteractiveResult; }

private:
    friend class DataRow<DRElementInteraction>;

    static constexpr std::array<std::string_view, ColumnCount> FieldNames = {
        "InteractiveResult1",  "InteractiveResult2",  "InteractiveResult3",  "InteractiveResult4",
        "InteractiveResult5",  "InteractiveResult6",  "InteractiveResult7",  "InteractiveResult8",
        "InteractiveResult9",  "InteractiveResult10", "InteractiveResult11", "InteractiveResult12",
        "InteractiveResult13", "InteractiveResult14", "InteractiveResult15", "InteractiveResult16",
        "InteractiveResult17"};

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        for (std::size_t i = 0; i < FieldNames.size(); ++i) visit(FieldNames[i], row.m_InteractiveResults[i]);
    }

    // InteractiveResult1 ... InteractiveResult17, in column order.
    std::array<int, ColumnCount> m_InteractiveResults{};
    PropertyArray m_InteractiveResult;
};

}  // namespace GameMain
