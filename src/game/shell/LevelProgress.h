// The level questions several procedures and forms ask alike: a level's table row, whether a level is the
// newest one (whose start and end count as progress), and the analytics report of a level start.
// Stateless; reads the saved record and the level table through GameEntry.
#pragma once

#include <string_view>

namespace GameMain {

class DRLevel;

class LevelProgress {
public:
    // The level table's row with that id; none when the table or the row is missing.
    static const DRLevel* FindLevel(int levelId);
    // levelId is FinishedLevel + 1 and not above the highest id of the level table.
    static bool IsNewestLevel(int levelId);
    // Reports "zk_level_start" with "level_id_new" = levelId and "start_type" = startType.
    static void TrackLevelStart(int levelId, std::string_view startType);
};

}  // namespace GameMain
