// The framework's base service: game speed (the World's time scale), the frame rate the window host aims
// for, whether the game keeps running in the background, and the player's wish to quit, which the host
// carries out. Owned by GameApplication; borrows the World.
#pragma once

#include <functional>
#include <utility>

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

    // Asks the host to end the game after this frame, as closing its window does (the progress is saved on
    // the way out); the host's quit handler runs at once, or is run when the host sets it.
    void Quit() {
        m_QuitRequested = true;
        if (m_OnQuit) m_OnQuit();
    }
    bool QuitRequested() const { return m_QuitRequested; }
    // What the host does on a quit; none clears it.
    void SetQuitHandler(std::function<void()> onQuit) {
        m_OnQuit = std::move(onQuit);
        if (m_OnQuit && m_QuitRequested) m_OnQuit();
    }

private:
    Engine::World& m_World;
    int m_FrameRate = DefaultFrameRate;
    bool m_RunInBackground = false;
    bool m_QuitRequested = false;
    std::function<void()> m_OnQuit;
};

}  // namespace GameMain
