// The level questions several procedures and forms ask alike: a level's table row, whether a level is the
// newest one (whose start and end count as progress), and the analytics reports of a level's start and end.
// Stateless; reads the saved record and the level table through GameEntry.
#pragma once

#include <string_view>

namespace GameMain {

class DRLevel;

class LevelProgress {
public:
    static constexpr std::string_view Success = "success";
    static constexpr std::string_view Fail = "fail";

    // The level table's row with that id; none when the table or the row is missing.
    static const DRLevel* FindLevel(int levelId);
    // levelId is FinishedLevel + 1 and not above the highest id of the level table.
    static bool IsNewestLevel(int levelId);
    // Reports "zk_level_start" with "level_id_new" = levelId and "start_type" = startType.
    static void TrackLevelStart(int levelId, std::string_view startType);
    // How the level run began, from the data node: "tip" over "restart" over "normal".
    static std::string_view StartType();
    // "zk_level_end" with "level_id_new", "start_type" and "level_result".
    static void TrackLevelEnd(int levelId, std::string_view levelResult);
};

}  // namespace GameMain
