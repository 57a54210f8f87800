// Records a won level in the saved record: the level's coins always; for the newest level also its skin
// progress, the skin a full gauge unlocks, the "zk_level_end" report and the finished level. The success
// form records its win this way, and so does the level when that form could not be shown. Stateless.
#pragma once

namespace GameMain {

class DRSkin;
class GameSettingData;

class LevelWin {
public:
    static constexpr int FullProgress = 100;

    // The skin a full gauge unlocks for this record: the row numbered one past the unlocked skins, if it
    // exists and is not unlocked yet; none otherwise.
    static const DRSkin* NextSkin(const GameSettingData& data);
    // Records the win of levelId; the id of the skin it unlocked, 0 for none (also without a record or
    // a level row, when nothing is recorded).
    static int Record(int levelId);
};

}  // namespace GameMain
