/*
 * Turns the three parsed flags into pairs keyed 1 to 3 for lookup by id.
 */
#include "game/datatables/DRMonsterAttackTarget.h"

namespace GameMain {

void DRMonsterAttackTarget::GeneratePropertyArray() {
    m_Type = {};
    m_Type.Set(0, m_Type1);
    m_Type.Set(1, m_Type2);
    m_Type.Set(2, m_Type3);
}

}  // namespace GameMain
