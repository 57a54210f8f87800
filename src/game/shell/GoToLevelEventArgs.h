// Published by the menu's play button and the chapter list to play a level; the menu procedure acts on it.
// A pooled record of the event bus, live only while delivered.
#pragma once

#include "framework/event/PooledEventArgs.h"

namespace GameMain {

class GoToLevelEventArgs final : public Framework::PooledEventArgs<GoToLevelEventArgs> {
public:
    static GoToLevelEventArgs& Create(int levelId) {
        GoToLevelEventArgs& record = Take();
        record.m_LevelId = levelId;
        return record;
    }

    int LevelId() const { return m_LevelId; }

    void Clear() override { m_LevelId = 0; }

private:
    int m_LevelId = 0;
};

}  // namespace GameMain
