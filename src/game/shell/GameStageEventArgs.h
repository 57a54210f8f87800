// Published by the in-game and result forms to end the level run: restart, a chosen level, the menu, the
// next level or the level again with its hint. A pooled record of the event bus, live only while delivered.
#pragma once

#include "framework/event/PooledEventArgs.h"
#include "game/shell/GameStage.h"

namespace GameMain {

class GameStageEventArgs final : public Framework::PooledEventArgs<GameStageEventArgs> {
public:
    static GameStageEventArgs& Create(GameMain::GameStage gameStage) {
        GameStageEventArgs& record = Take();
        record.m_GameStage = gameStage;
        return record;
    }

    GameMain::GameStage GameStage() const { return m_GameStage; }

    void Clear() override { m_GameStage = GameMain::GameStage::Undefined; }

private:
    GameMain::GameStage m_GameStage = GameMain::GameStage::Undefined;
};

}  // namespace GameMain
