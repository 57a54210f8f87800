#include "game/shell/GameSettingData.h"

#include <algorithm>
#include <limits>

#include "framework/event/EventBus.h"
#include "game/shell/CoinChangeEventArgs.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void GameSettingData::AddCoin(int coin) {
    if (coin <= 0) return;
    const long long sum = static_cast<long long>(Coin) + coin;
    Coin = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    NotifyCoinChange();
}

bool GameSettingData::ExpenseCoin(int coin) {
    if (coin <= 0 || Coin < coin) return false;
    Coin -= coin;
    NotifyCoinChange();
    return true;
}

void GameSettingData::NotifyCoinChange() {
    if (Framework::EventBus* bus = GameEntry::Event()) bus->Fire(nullptr, CoinChangeEventArgs::Create());
}

}  // namespace GameMain
