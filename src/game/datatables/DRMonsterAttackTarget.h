// Which monster types a monster type attacks: the id is the attacker's type, Type1 ... Type3 its targets.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string_view>

#include "game/datatables/DataRow.h"
#include "game/datatables/KeyedArray.h"

namespace GameMain {

class DRMonsterAttackTarget final : public DataRow<DRMonsterAttackTarget> {
public:
    static constexpr std::string_view RowName = "DRMonsterAttackTarget";
    using PropertyArray = KeyedArray<bool, 3>;

    bool Type1() const { return m_Type1; }
    bool Type2() const { return m_Type2; }
    bool Type3() const { return m_Type3; }

    // Whether this type attacks monster type id (1 ... 3); throws for any other id.
    bool GetType(int id) const { return m_Type.Get(id, "GetType"); }
    // The value of pair index (0-based); throws outside 0 ... 2.
    bool GetTypeAt(int index) const { return m_Type.GetAt(index, "GetTypeAt"); }
    int TypeCount() const { return PropertyArray::Count; }
    // Rebuilds the pairs (1, Type1), (2, Type2), (3, Type3); the parsers call it last.
    void GeneratePropertyArray();
    const PropertyArray& TypePairs() const { return m_Type; }

private:
    friend class DataRow<DRMonsterAttackTarget>;

    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("Type1", row.m_Type1);
        visit("Type2", row.m_Type2);
        visit("Type3", row.m_Type3);
    }

    bool m_Type1 = false;
    bool m_Type2 = false;
    bool m_Type3 = false;
    PropertyArray m_Type;
};

}  // namespace GameMain
