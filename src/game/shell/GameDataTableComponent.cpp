/*
 * Looks up one row of the constants table and hands out a pointer to it, either from the component
 * or through GameEntry.
 */
#include "game/shell/GameDataTableComponent.h"

#include "engine/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void GameDataTableComponent::Init() {
    constexpr int ConstantRowId = 1;
    // Cleared first, so a repeated Init that finds no row does not leave an old pointer behind.
    m_DRConstant = nullptr;
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    if (const auto* table = tables ? tables->GetDataTable<GameMain::DRConstant>() : nullptr)
        m_DRConstant = table->GetDataRow(ConstantRowId);
    if (!m_DRConstant) Engine::Log::Error("Can not find row {0} of the constants table.", ConstantRowId);
}

const DRConstant* GameDataTableComponent::Current() {
    const GameDataTableComponent* tables = GameEntry::GameDataTable();
    return tables ? tables->DRConstant() : nullptr;
}

}  // namespace GameMain
