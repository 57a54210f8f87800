#include "app/DebuggerOverlay.h"

#include "engine/platform/Window.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/DebuggerService.h"
#include "game/shell/GameEntry.h"

namespace App {

DebuggerOverlay::DebuggerOverlay(Engine::WindowDriver& window, Engine::PhysicsWorld& physics,
                                 GameMain::GameApplication& game, Framework::LogRing* log)
    : m_Window(window),
      m_Game(game),
      m_Log(log),
      m_ImGui(Framework::DebuggerWindow::Create(window.GetWindow().Handle(), window.GetWindow().GlContext())),
      m_PhysicsDrawing(physics),
      m_PhysicsLayer(window.GetRenderSystem(), m_PhysicsDrawing) {
    window.GetRenderSystem().AddOverlay(*this, OverlayOrder);
    window.Pump().SetRawEventHook(
        [this](const SDL_Event& e) { return m_ImGui && m_ImGui->HandleEvent(e, m_State); });
}

DebuggerOverlay::~DebuggerOverlay() {
    m_Window.Pump().SetRawEventHook({});
    m_Window.GetRenderSystem().RemoveOverlay(*this);
}

void DebuggerOverlay::Toggle() {
    m_State.Toggle();
    if (GameMain::DebuggerService* service = GameMain::GameEntry::Debugger())
        service->SetActiveWindow(m_State.IsOpen());
}

void DebuggerOverlay::DrawOverlay(Engine::Renderer&, Engine::Vec2) {
    m_State.RecordFrame(m_Game.World().GetTime().UnscaledDeltaTime);
    m_PhysicsDrawing.SetEnabled(m_State.IsOpen() && m_State.PhysicsDebugDraw());
    if (!m_ImGui || !m_State.IsOpen()) return;
    m_ImGui->Draw(m_State, m_Log, m_Game.Procedure().Manager().CurrentName());
}

}  // namespace App
