// The saved game record: progress, skins and the coin purse. Owned by GameSettingComponent, which replaces it
// on every Load; the rest of the game reads and changes it in place and keeps no reference across a Load.
#pragma once

#include <vector>

namespace GameMain {

class GameSettingData {
public:
    int FinishedLevel = 0;  // the last level finished in order; FinishedLevel + 1 is the newest level
    int CurrentLevel = 0;   // the level being played, or last chosen
    int SkinProcess = 0;    // progress towards the next skin, percent
    std::vector<int> UnlockSkins{1};  // skins that may be taken
    std::vector<int> OwnSkins{1};     // skins the player may wear, all of them unlocked
    int CurrentSkin = 1;              // one of OwnSkins
    int Coin = 0;                     // changed only through AddCoin and ExpenseCoin

    // Adds a positive amount (capped at the largest int) and announces the change; 0 or less does nothing.
    void AddCoin(int coin);
    // Takes coin from a purse that holds at least that much and announces the change; false, with nothing
    // changed, for 0 or less or too few coins.
    bool ExpenseCoin(int coin);

    bool operator==(const GameSettingData&) const = default;

private:
    static void NotifyCoinChange();
};

}  // namespace GameMain
