#include "game/shell/GameSettingComponent.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/setting/SettingStore.h"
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

void from_json(const nlohmann::json& j, StoredRecord& record) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the record is not a JSON object", &j);
    record.Members = j;
}

}  // namespace

void GameSettingComponent::OnStart() {
    Load();
    if (m_SaveTime > 0)
        InvokeRepeating(SaveInvokeKey, m_SaveTime, m_SaveTime, [this] { Save(); });
    else
        Engine::Log::Warning("Periodic saving is off: the save time is {0} s.", m_SaveTime);
}

void GameSettingComponent::Load() {
    m_Data = std::make_unique<GameSettingData>(ReadStored());
}

GameSettingData GameSettingComponent::ReadStored() {
    Framework::SettingStore* store = GameEntry::Setting();
    if (!store) return {};
    std::optional<StoredRecord> stored = store->GetObject<StoredRecord>(Constant::Setting::GameData);
    if (!stored) return {};
    std::vector<std::string> repairs;
    GameSettingData data = GameSettingDataJson::Read(stored->Members, repairs);
    for (const std::string& repair : repairs) Engine::Log::Warning("Saved game data repaired: {0}.", repair);
    // The repaired record replaces the damaged text at the next save; reloading it is quiet.
    if (!repairs.empty()) store->Set(Constant::Setting::GameData, GameSettingDataJson::Write(data));
    return data;
}

void GameSettingComponent::Save() {
    Framework::SettingStore* store = GameEntry::Setting();
    if (!m_Data || !store) return;
    store->Set(Constant::Setting::GameData, GameSettingDataJson::Write(*m_Data));
    store->Save();
}

void GameSettingComponent::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameSettingComponent::OnApplicationQuit() {
    Save();
}

}  // namespace GameMain
