/*
 * Applies a win to the saved record in place. Record pays the coins, and for the newest level goes
 * on to raise the skin gauge, unlock at most one skin, report the end and advance FinishedLevel.
 */
#include "game/shell/LevelWin.h"

#include <algorithm>

#include "engine/Math.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRSkin.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/LevelProgress.h"

namespace GameMain {

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// With no skin left the progress stays at 100 or more.
int UnlockNextSkin(GameSettingData& data) {
    const DRSkin* skin = LevelWin::NextSkin(data);
    if (!skin) return 0;
    // Subtracted rather than zeroed, so the surplus carries over: a gauge of 130 unlocks a skin
    // and leaves 30.
    data.SkinProcess -= LevelWin::FullProgress;
    data.UnlockSkins.push_back(skin->Id());
    return skin->Id();
}

}  // namespace

const DRSkin* LevelWin::NextSkin(const GameSettingData& data) {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* skins = tables ? tables->GetDataTable<DRSkin>() : nullptr;
    // The id comes from the list's length, so unlocked skins 1, 2, 3 lead to 4. With 1, 2, 4 the
    // result is also 4, which is already there, and no skin is offered.
    const int id = static_cast<int>(data.UnlockSkins.size()) + 1;
    const DRSkin* row = skins ? skins->GetDataRow(id) : nullptr;
    return row && !Contains(data.UnlockSkins, id) ? row : nullptr;
}

int LevelWin::Record(int levelId) {
    const GameSettingComponent* setting = GameEntry::GameSetting();
    GameSettingData* data = setting ? setting->Data() : nullptr;
    const DRLevel* row = LevelProgress::FindLevel(levelId);
    if (!data || !row) return 0;
    data->AddCoin(row->AwardCoin());
    // Must be asked before FinishedLevel rises below. Once it has risen, recording the same level
    // again pays only its coins.
    if (!LevelProgress::IsNewestLevel(levelId)) return 0;
    data->SkinProcess = Engine::SaturatingAdd(data->SkinProcess, row->AwardSkinProgress());
    const int skinId = data->SkinProcess >= FullProgress ? UnlockNextSkin(*data) : 0;
    LevelProgress::TrackLevelEnd(levelId, LevelProgress::Success);
    data->FinishedLevel = Engine::SaturatingAdd(data->FinishedLevel, 1);
    return skinId;
}

}  // namespace GameMain
