// Turns the saved game record into the JSON text kept in the settings store and back, repairing a record
// that lacks members or breaks the record's rules (a damaged file, an older version). Stateless.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/shell/GameSettingData.h"

namespace GameMain {

class GameSettingDataJson {
public:
    // One member per field, named after it, in field order.
    static std::string Write(const GameSettingData& data);
    // The record held by object (a JSON object). A member that is missing or not of its type keeps its
    // default, list entries that are not whole numbers are dropped, and then the invariants are restored:
    // no negative coins, skin 1 unlocked and owned, every owned skin unlocked, the worn skin owned. Each
    // repair is described in repairs, in the order made.
    static GameSettingData Read(const nlohmann::json& object, std::vector<std::string>& repairs);

private:
    static void RestoreInvariants(GameSettingData& data, std::vector<std::string>& repairs);
};

}  // namespace GameMain
