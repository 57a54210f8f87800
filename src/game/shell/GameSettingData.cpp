/*
 * Changes the coin purse within its limits and fires an event after each accepted change.
 */
#include "game/shell/GameSettingData.h"

#include "engine/Math.h"
#include "framework/event/EventBus.h"
#include "game/shell/CoinChangeEventArgs.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void GameSettingData::AddCoin(int coin) {
    if (coin <= 0) return;
    Coin = Engine::SaturatingAdd(Coin, coin);
    NotifyCoinChange();
}

bool GameSettingData::ExpenseCoin(int coin) {
    // With 50 coins, a price of 60 is refused and a price of 50 leaves 0, so the purse never goes
    // below zero here.
    if (coin <= 0 || Coin < coin) return false;
    Coin -= coin;
    NotifyCoinChange();
    return true;
}

void GameSettingData::NotifyCoinChange() {
    if (Framework::EventBus* bus = GameEntry::Event()) bus->Fire(nullptr, CoinChangeEventArgs::Create());
}

}  // namespace GameMain
