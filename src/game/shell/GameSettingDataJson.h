// Turns the saved game record into the JSON text kept in the settings store and back, repairing a record
// that lacks members or breaks the record's rules (a damaged file, an older version). Stateless.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/shell/GameSettingData.h"

namespace GameMain {

// What the tables allow a record to hold.
struct RecordRanges {
    int LastLevel = 0;         // the highest level id
    int MostSkinProgress = 0;  // every level's skin progress added up: more is never earned
    std::vector<int> SkinIds;  // the skins that exist
};

class GameSettingDataJson {
public:
    // One member per field, named after it, in field order.
    static std::string Write(const GameSettingData& data);
    // The record held by object (a JSON object). A member that is missing or not of its type keeps its
    // default, list entries that are not whole numbers are dropped, and then the invariants are restored:
    // no negative coins, skin 1 unlocked and owned, every owned skin unlocked, the worn skin owned. Each
    // repair is described in repairs, in the order made.
    static GameSettingData Read(const nlohmann::json& object, std::vector<std::string>& repairs);

    // Brings data into ranges: levels from 0 to the last, skin progress from 0 to the most there is,
    // skins that exist; then restores the invariants. Each repair is described in repairs.
    static void FitToRanges(GameSettingData& data, const RecordRanges& ranges,
                            std::vector<std::string>& repairs);

private:
    static void RestoreInvariants(GameSettingData& data, std::vector<std::string>& repairs);
};

}  // namespace GameMain
