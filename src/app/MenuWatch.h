// Watches a run for the main menu (--until-menu): once a frame has the main form open, it asks whoever
// drives the frames to stop after that frame, so the run ends on the player's first look at the menu.
// A World subsystem; owned by the host, which must keep the World alive longer.
#pragma once

#include <functional>

#include "engine/World.h"

namespace App {

class MenuWatch final : public Engine::Subsystem {
public:
    MenuWatch(Engine::World& world, std::function<void()> stop);
    ~MenuWatch() override;
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    bool Seen() const { return m_Seen; }

    void OnLateUpdate(float dt) override;

private:
    Engine::World& m_World;
    std::function<void()> m_Stop;
    bool m_Seen = false;
};

}  // namespace App
