// Watches the level the command line starts with (--level N): when the game finds no level N to play (no
// table row, or a scene that does not load) it logs "no level N" and asks whoever drives the frames to stop,
// where the game by itself would go back to the menu. A World subsystem, owned by the host, which must keep
// the World alive longer.
#pragma once

#include <functional>

#include "engine/Subsystem.h"
#include "engine/World.h"

namespace App {

class LevelStartWatch final : public Engine::Subsystem {
public:
    LevelStartWatch(Engine::World& world, int level, std::function<void()> stop);
    ~LevelStartWatch() override;
    LevelStartWatch(const LevelStartWatch&) = delete;
    LevelStartWatch& operator=(const LevelStartWatch&) = delete;

    // The game found no such level.
    bool Missing() const { return m_Missing; }

    void OnLateUpdate(float dt) override;

private:
    Engine::World& m_World;
    int m_Level;
    std::function<void()> m_Stop;
    bool m_Missing = false;
    bool m_Done = false;  // the level was played, or found missing
};

}  // namespace App
