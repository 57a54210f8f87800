// The debugger in the window: its ImGui window drawn over the forms while open, the raw events it takes
// from the game, the frame times and costs it shows and the physics debug drawing it switches. Made by the host
// once the window is open; removed before the window and the World's render system go.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/alloc/HeapCounter.h"
#include "engine/host/WindowDriver.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/render/scene/PhysicsDebugLayer.h"
#include "engine/render/scene/RenderOverlay.h"
#include "framework/debugger/Debugger.h"
#include "framework/debugger/DebuggerWindow.h"
#include "framework/log/LogRing.h"
#include "game/shell/GameApplication.h"

namespace App {

class DebuggerOverlay final : public Engine::IRenderOverlay {
public:
    // Drawn after everything else on screen.
    static constexpr int OverlayOrder = 1000;

    DebuggerOverlay(Engine::WindowDriver& window, Engine::PhysicsWorld& physics,
                    GameMain::GameApplication& game, Framework::LogRing* log);
    ~DebuggerOverlay() override;
    DebuggerOverlay(const DebuggerOverlay&) = delete;
    DebuggerOverlay& operator=(const DebuggerOverlay&) = delete;

    // F12 or the backquote key.
    void Toggle();
    void DrawOverlay(Engine::Renderer& renderer, Engine::Vec2 viewSize) override;

private:
    Framework::FrameCost MeasureCost(const Engine::Renderer& renderer);

    Engine::WindowDriver& m_Window;
    Engine::PhysicsWorld& m_Physics;
    GameMain::GameApplication& m_Game;
    Framework::LogRing* m_Log;
    Framework::Debugger m_State;
    std::optional<Engine::HeapAllocations> m_Allocations;  // the counts at the last draw
    std::unique_ptr<Framework::DebuggerWindow> m_ImGui;
    Engine::PhysicsDebugDraw m_PhysicsDrawing;
    Engine::PhysicsDebugLayer m_PhysicsLayer;
};

}  // namespace App
