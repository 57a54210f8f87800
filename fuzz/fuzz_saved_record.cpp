// The saved record as the settings store hands it over: JSON text, read, repaired and fitted into the
// shipped tables' ranges. What the repair writes back must read as it is, with nothing left to repair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonText.h"
#include "game/shell/GameSettingDataJson.h"

namespace {

using GameMain::GameSettingData;
using GameMain::GameSettingDataJson;

// The shipped tables: 24 levels of 25 skin progress each, skins 1 to 7.
GameMain::RecordRanges ShippedRanges() {
    return {24, 600, {1, 2, 3, 4, 5, 6, 7}};
}

GameSettingData ReadAndFit(const nlohmann::json& object, std::vector<std::string>& repairs) {
    GameSettingData data = GameSettingDataJson::Read(object, repairs);
    GameSettingDataJson::FitToRanges(data, ShippedRanges(), repairs);
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json object;
    try {
        object = Engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), false);
    } catch (const nlohmann::json::exception&) {
        return 0;  // kept aside as unreadable text
    }
    if (!object.is_object()) return 0;  // also kept aside
    std::vector<std::string> repairs;
    const GameSettingData record = ReadAndFit(object, repairs);
    std::vector<std::string> again;
    const GameSettingData reread =
        ReadAndFit(Engine::JsonText::Parse(GameSettingDataJson::Write(record), false), again);
    if (!again.empty() || !(reread == record)) __builtin_trap();
    return 0;
}
