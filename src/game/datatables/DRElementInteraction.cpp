/*
 * Copies the parsed columns into keyed pairs, index 0 under key 1 and index 16 under key 17.
 */
#include "game/datatables/DRElementInteraction.h"

namespace GameMain {

void DRElementInteraction::GeneratePropertyArray() {
    m_InteractiveResult = {};
    for (int i = 0; i < ColumnCount; ++i)
        m_InteractiveResult.Set(i, m_InteractiveResults[static_cast<std::size_t>(i)]);
}

}  // namespace GameMain
