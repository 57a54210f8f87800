// The framework's base service: game speed (the World's time scale), the frame rate the window host aims
// for, and whether the game keeps running in the background. Owned by GameApplication; borrows the World.
#pragma once

#include "engine/World.h"

namespace GameMain {

class BaseService {
public:
    static constexpr int DefaultFrameRate = 60;

    explicit BaseService(Engine::World& world) : m_World(world) {}

    float GameSpeed() const { return m_World.GetTime().TimeScale; }
    // Negative speeds are taken as 0 (paused).
    void SetGameSpeed(float speed) { m_World.GetTime().TimeScale = speed < 0 ? 0 : speed; }

    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int frameRate) { m_FrameRate = frameRate > 0 ? frameRate : DefaultFrameRate; }

    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool run) { m_RunInBackground = run; }

private:
    Engine::World& m_World;
    int m_FrameRate = DefaultFrameRate;
    bool m_RunInBackground = false;
};

}  // namespace GameMain
