/*
 * Answers questions about levels from the level table, the saved record and the data node, all
 * fetched through GameEntry on each call, and sends the start and end reports to the platform
 * component. The start type is passed in by the caller for a start, but looked up through
 * StartType for an end.
 */
#include "game/shell/LevelProgress.h"

#include <string>

#include "engine/Math.h"
#include "framework/datanode/DataNode.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRLevel.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {
namespace {

const Framework::DataTable<DRLevel>* LevelTable() {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    return tables ? tables->GetDataTable<DRLevel>() : nullptr;
}

}  // namespace

const DRLevel* LevelProgress::FindLevel(int levelId) {
    const auto* table = LevelTable();
    return table ? table->GetDataRow(levelId) : nullptr;
}

bool LevelProgress::IsNewestLevel(int levelId) {
    const auto* table = LevelTable();
    const DRLevel* last = table ? table->GetMaxIdDataRow() : nullptr;
    const GameSettingData* data = GameEntry::GameSetting()->Data();
    // With FinishedLevel 4 and a highest id of 10 only level 5 is newest; with FinishedLevel 10
    // none is, as 11 has no place in the table. The saturating sum keeps a huge FinishedLevel from
    // overflowing.
    return last && data && levelId == Engine::SaturatingAdd(data->FinishedLevel, 1) && levelId <= last->Id();
}

void LevelProgress::TrackLevelStart(int levelId, std::string_view startType) {
    GameEntry::Platform()->TrackEvent("zk_level_start", "level_id_new", levelId, "start_type",
                                      std::string(startType));
}

std::string_view LevelProgress::StartType() {
    const Framework::DataNode* node = GameEntry::DataNode();
    if (!node) return "normal";
    if (node->Get(Constant::Game::CurrentLevelNeedTip, false)) return "tip";
    if (node->Get(Constant::Game::CurrentLevelIsRestart, false)) return "restart";
    return "normal";
}

void LevelProgress::TrackLevelEnd(int levelId, std::string_view levelResult) {
    // The start type is read from the data node now, so its flags must still describe the run that
    // is ending.
    if (PlatformComponent* platform = GameEntry::Platform())
        platform->TrackEvent("zk_level_end", "level_id_new", levelId, "start_type", std::string(StartType()),
                             "level_result", std::string(levelResult));
}

}  // namespace GameMain
