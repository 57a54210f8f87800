// Lists that show one card per row of a data table (the chapters, the skins): the row count becomes the
// list's total and the list fills from its first card. Nothing without a list; an absent table lists none.
#pragma once

#include "engine/ui/ScrollList.h"
#include "framework/datatable/DataTableManager.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

template <class TRow>
void ListTableRows(Engine::ScrollList* list) {
    if (!list) return;
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* rows = tables ? tables->GetDataTable<TRow>() : nullptr;
    list->SetTotalCount(rows ? rows->Count() : 0);
    list->RefillCells(0);
}

}  // namespace GameMain
