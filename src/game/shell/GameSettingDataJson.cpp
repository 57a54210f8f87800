/*
 * Turns the saved record into JSON text and reads it back leniently: a bad value never stops the
 * reading, it leaves a line in the caller's repairs list and a usable value in the record. Read
 * fills a default-built record member by member, while FitToRanges trims an existing record to
 * what the tables allow. Both finish in RestoreInvariants, because its rules span several fields
 * and hold only once each field has its final value.
 */
#include "game/shell/GameSettingDataJson.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace GameMain {
namespace {

using Json = nlohmann::json;
using Repairs = std::vector<std::string>;

// True when value is an integer that fits an int. Floating-point numbers fail even when whole, so
// 3.0 is refused, as is 3000000000, which lies above the int maximum.
bool IsInt(const Json& value) {
    constexpr auto Max = std::numeric_limits<int>::max();
    constexpr auto Min = std::numeric_limits<int>::min();
    // The unsigned case has to come first: is_number_integer also accepts unsigned values, and
    // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range
    // test.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Max);
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= Min && number <= Max;
}

// The member, or none with a repair naming what the field keeps.
const Json* FindMember(const Json& object, const char* name, const std::string& kept, Repairs& repairs) {
    // On a value that is not an object find gives end(), so every member then counts as missing
    // and keeps its default. The pointer returned below points into object and is good only as
    // long as object is.
    auto found = object.find(name);
    if (found == object.end()) {
        repairs.push_back(fmt::format("'{0}' is missing, it is {1}", name, kept));
        return nullptr;
    }
    return &*found;
}

void ReadInt(const Json& object, const char* name, int& field, Repairs& repairs) {
    const Json* member = FindMember(object, name, std::to_string(field), repairs);
    if (!member) return;
    if (!IsInt(*member)) {
        repairs.push_back(
            fmt::format("'{0}' is {1}, not a whole number; it is {2}", name, member->dump(), field));
        return;
    }
    field = member->get<int>();
}

void ReadList(const Json& object, const char* name, std::vector<int>& field, Repairs& repairs) {
    const Json* member = FindMember(object, name, fmt::format("{0}", field), repairs);
    if (!member) return;
    if (!member->is_array()) {
        repairs.push_back(fmt::format("'{0}' is {1}, not a list; it is {2}", name, member->dump(), field));
        return;
    }
    // Cleared only after the type check, so a member of the wrong type leaves the default list
    // whole. An empty array is valid and gives an empty list; duplicates are kept in their order.
    field.clear();
    for (const Json& entry : *member) {
        if (IsInt(entry))
            field.push_back(entry.get<int>());
        else
            repairs.push_back(fmt::format("'{0}' held {1}, which was dropped", name, entry.dump()));
    }
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Clamp(int& field, const char* name, int lowest, int highest, Repairs& repairs) {
    // std::clamp needs lowest <= highest. The callers pass 0 as lowest, so the limits in
    // RecordRanges must not be negative. With a range of 0 to 50, 70 becomes 50 and -3 becomes 0,
    // while 50 itself passes without a repair.
    const int fitted = std::clamp(field, lowest, highest);
    if (fitted == field) return;
    repairs.push_back(fmt::format("'{0}' was {1}, it is {2}", name, field, fitted));
    field = fitted;
}

void DropUnknownSkins(std::vector<int>& list, const char* name, const std::vector<int>& skins,
                      Repairs& repairs) {
    // The predicate both decides and reports, so each dropped entry gets its own repair,
    // duplicates included; the entries that stay keep their order.
    std::erase_if(list, [&](int skin) {
        if (Contains(skins, skin)) return false;
        repairs.push_back(fmt::format("'{0}' held {1}, no skin, which was dropped", name, skin));
        return true;
    });
}

}  // namespace

std::string GameSettingDataJson::Write(const GameSettingData& data) {
    // The ordered variant keeps the members in the order they are set here; plain nlohmann::json
    // would sort them by name.
    nlohmann::ordered_json object;
    object["FinishedLevel"] = data.FinishedLevel;
    object["CurrentLevel"] = data.CurrentLevel;
    object["SkinProcess"] = data.SkinProcess;
    object["UnlockSkins"] = data.UnlockSkins;
    object["OwnSkins"] = data.OwnSkins;
    object["CurrentSkin"] = data.CurrentSkin;
    object["Coin"] = data.Coin;
    return object.dump();
}

GameSettingData GameSettingDataJson::Read(const Json& object, Repairs& repairs) {
    GameSettingData data;
    ReadInt(object, "FinishedLevel", data.FinishedLevel, repairs);
    ReadInt(object, "CurrentLevel", data.CurrentLevel, repairs);
    ReadInt(object, "SkinProcess", data.SkinProcess, repairs);
    ReadList(object, "UnlockSkins", data.UnlockSkins, repairs);
    ReadList(object, "OwnSkins", data.OwnSkins, repairs);
    ReadInt(object, "CurrentSkin", data.CurrentSkin, repairs);
    ReadInt(object, "Coin", data.Coin, repairs);
    RestoreInvariants(data, repairs);
    return data;
}

void GameSettingDataJson::FitToRanges(GameSettingData& data, const RecordRanges& ranges, Repairs& repairs) {
    Clamp(data.FinishedLevel, "FinishedLevel", 0, ranges.LastLevel, repairs);
    Clamp(data.CurrentLevel, "CurrentLevel", 0, ranges.LastLevel, repairs);
    Clamp(data.SkinProcess, "SkinProcess", 0, ranges.MostSkinProgress, repairs);
    DropUnknownSkins(data.UnlockSkins, "UnlockSkins", ranges.SkinIds, repairs);
    DropUnknownSkins(data.OwnSkins, "OwnSkins", ranges.SkinIds, repairs);
    // Dropping skins can break the rules again. With skins 1 to 5 in the tables, a record that
    // owns 1 and 7 and wears 7 loses 7 from its lists, and this call then puts skin 1 on.
    RestoreInvariants(data, repairs);
}

// The order of the steps matters: skin 1 must be owned before the loop so that it is covered as an
// owned skin, and before the last check, which falls back on it.
void GameSettingDataJson::RestoreInvariants(GameSettingData& data, Repairs& repairs) {
    if (data.Coin < 0) {
        repairs.push_back(fmt::format("'Coin' was {0}, it is 0", data.Coin));
        data.Coin = 0;
    }
    if (!Contains(data.UnlockSkins, 1)) {
        repairs.push_back("skin 1 was not unlocked, it is unlocked again");
        data.UnlockSkins.insert(data.UnlockSkins.begin(), 1);
    }
    if (!Contains(data.OwnSkins, 1)) {
        repairs.push_back("skin 1 was not owned, it is owned again");
        data.OwnSkins.insert(data.OwnSkins.begin(), 1);
    }
    // An owned skin was paid for: keep it and unlock it rather than take it away.
    for (int skin : data.OwnSkins) {
        // The loop walks OwnSkins and appends to UnlockSkins, so its iterators stay valid. A skin
        // owned twice is unlocked once, since the second pass finds it here.
        if (Contains(data.UnlockSkins, skin)) continue;
        repairs.push_back(fmt::format("owned skin {0} was not unlocked, it is unlocked now", skin));
        data.UnlockSkins.push_back(skin);
    }
    if (!Contains(data.OwnSkins, data.CurrentSkin)) {
        repairs.push_back(fmt::format("worn skin {0} is not owned, skin 1 is worn", data.CurrentSkin));
        data.CurrentSkin = 1;
    }
}

}  // namespace GameMain
