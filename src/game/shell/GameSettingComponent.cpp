/*
 * Moves the game record between memory and the settings store. Load reads the stored JSON, repairs
 * it and then fits it to the level and skin tables if they are loaded; Save writes it back, from a
 * repeating timer, on pause and on quit. Each repair is logged, and the damaged text is kept aside
 * before the repaired record takes its place. Two flags track whether saving fails and whether the
 * player has been told.
 */
#include "game/shell/GameSettingComponent.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/setting/SettingStore.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRSkin.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingDataJson.h"

namespace GameMain {
namespace {

constexpr std::string_view SaveInvokeKey = "Save";

// The stored text as a JSON object; anything else is unreadable as a record, and the store keeps it aside.
struct StoredRecord {
    nlohmann::json Members;
};

// Found by nlohmann::json through argument-dependent lookup when the store converts the text.
// Throwing here is how a valid JSON value such as an array or a number is refused as a record.
void from_json(const nlohmann::json& j, StoredRecord& record) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the record is not a JSON object", &j);
    record.Members = j;
}

}  // namespace

void GameSettingComponent::OnStart() {
    Load();
    // The first periodic save comes one full interval after the start, not at once.
    if (m_SaveTime > 0)
        InvokeRepeating(SaveInvokeKey, m_SaveTime, m_SaveTime, [this] { Save(); });
    else
        Engine::Log::Warning("Periodic saving is off: the save time is {0} s.", m_SaveTime);
}

void GameSettingComponent::Load() {
    // Replaces the old record, so pointers taken from Data() before this call are no longer valid.
    m_Data = std::make_unique<GameSettingData>(ReadStored());
    FitToTables();
}

GameSettingData GameSettingComponent::ReadStored() {
    Framework::SettingStore* store = GameEntry::Setting();
    if (!store) return {};
    std::optional<StoredRecord> stored = store->GetObject<StoredRecord>(Constant::Setting::GameData);
    if (!stored) return {};
    std::vector<std::string> repairs;
    GameSettingData data = GameSettingDataJson::Read(stored->Members, repairs);
    // The record is passed along because m_Data does not hold it yet.
    Report(repairs, data);
    return data;
}

void GameSettingComponent::FitToTables() {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* levels = tables ? tables->GetDataTable<DRLevel>() : nullptr;
    const auto* skins = tables ? tables->GetDataTable<DRSkin>() : nullptr;
    // Empty tables count as not loaded: they have no highest row to read, and no skin id would be
    // valid.
    if (!m_Data || !levels || !skins || levels->Count() == 0 || skins->Count() == 0) return;
    RecordRanges ranges;
    ranges.LastLevel = levels->GetMaxIdDataRow()->Id();
    // The most skin progress all levels together can award. Negative awards count as 0, so 30, -5
    // and 20 add 50, and the sum stops at the int limit instead of overflowing.
    for (const DRLevel& level : levels->GetAllDataRows())
        ranges.MostSkinProgress =
            Engine::SaturatingAdd(ranges.MostSkinProgress, std::max(0, level.AwardSkinProgress()));
    for (const DRSkin& skin : skins->GetAllDataRows()) ranges.SkinIds.push_back(skin.Id());
    std::vector<std::string> repairs;
    GameSettingDataJson::FitToRanges(*m_Data, ranges, repairs);
    Report(repairs, *m_Data);
}

// Warns of each repair; the repaired record replaces the damaged text at the next save, which stays aside.
void GameSettingComponent::Report(const std::vector<std::string>& repairs, const GameSettingData& repaired) {
    Framework::SettingStore* store = GameEntry::Setting();
    // Without repairs the stored text is left untouched.
    if (repairs.empty() || !store) return;
    for (const std::string& repair : repairs) Engine::Log::Warning("Saved game data repaired: {0}.", repair);
    if (store->Has(Constant::Setting::GameData))
        store->KeepAside(Constant::Setting::GameData, "it was repaired");
    store->Set(Constant::Setting::GameData, GameSettingDataJson::Write(repaired));
}

void GameSettingComponent::Save() {
    Framework::SettingStore* store = GameEntry::Setting();
    if (!m_Data || !store) return;
    // A store that could not be read at start-up holds older progress than the defaults this run began
    // with: it wins.
    if (!store->IsOpen() && !store->HasReadFile() && store->Reopen()) Load();
    // Reads m_Data only now, since the Load above may have replaced it.
    store->Set(Constant::Setting::GameData, GameSettingDataJson::Write(*m_Data));
    m_SaveFailed = !store->Save();
    // A save that works arms the notice again for the next failure.
    if (!m_SaveFailed) m_SaveFailureTold = false;
}

bool GameSettingComponent::SavingFails() const {
    const Framework::SettingStore* store = GameEntry::Setting();
    // A store never opened keeps settings in memory by design (tests, tools).
    return m_SaveFailed || (store && !store->FilePath().empty() && !store->IsOpen());
}

// Two failed saves in a row give one notice; a failure, a success and another failure give two.
bool GameSettingComponent::TakeSaveFailureNotice() {
    if (m_SaveFailureTold || !SavingFails()) return false;
    m_SaveFailureTold = true;
    return true;
}

void GameSettingComponent::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameSettingComponent::OnApplicationQuit() {
    Save();
}

}  // namespace GameMain
