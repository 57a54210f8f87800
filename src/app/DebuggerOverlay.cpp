/*
 * Ties the debugger's state to the running window, renderer and physics. The constructor registers
 * this object as a render overlay and as the taker of raw events; the destructor undoes both.
 * DrawOverlay feeds m_State the frame time and costs even while the debugger is closed, and draws
 * the ImGui window only while it is open. Toggle flips that same state and passes it to the game's
 * debugger service.
 */
#include "app/DebuggerOverlay.h"

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/DebuggerService.h"
#include "game/shell/GameEntry.h"

namespace App {

namespace {
// The faces the game draws with: the Chinese one first, then the Latin one.
std::unique_ptr<Framework::DebuggerWindow> OpenImGuiWindow(Engine::WindowDriver& window,
                                                           GameMain::GameApplication& game) {
    const std::vector<std::string> faces = Engine::Font::DefaultFiles(game.Resources().Root().Directory());
    // The second face is passed before the first. With one face listed the earlier argument is
    // empty, and with none both are, so neither index runs past the list.
    return Framework::DebuggerWindow::Create(window.GetWindow().Handle(), window.GetWindow().GlContext(),
                                             faces.size() > 1 ? faces[1] : std::string(),
                                             faces.empty() ? std::string() : faces[0]);
}
}  // namespace

DebuggerOverlay::DebuggerOverlay(Engine::WindowDriver& window, Engine::PhysicsWorld& physics,
                                 GameMain::GameApplication& game, Framework::LogRing* log)
    : m_Window(window),
      m_Physics(physics),
      m_Game(game),
      m_Log(log),
      m_ImGui(OpenImGuiWindow(window, game)),
      m_PhysicsDrawing(physics),
      m_PhysicsLayer(window.GetRenderSystem(), m_PhysicsDrawing) {
    window.GetRenderSystem().AddOverlay(*this, OverlayOrder);
    // Without an ImGui window the hook answers false, so no event is taken from the game.
    window.Pump().SetRawEventHook(
        [this](const SDL_Event& e) { return m_ImGui && m_ImGui->HandleEvent(e, m_State); });
}

DebuggerOverlay::~DebuggerOverlay() {
    // The hook captures this, so it is cleared before the members it uses are destroyed.
    m_Window.Pump().SetRawEventHook({});
    m_Window.GetRenderSystem().RemoveOverlay(*this);
}

void DebuggerOverlay::Toggle() {
    m_State.Toggle();
    if (GameMain::DebuggerService* service = GameMain::GameEntry::Debugger())
        service->SetActiveWindow(m_State.IsOpen());
}

Framework::FrameCost DebuggerOverlay::MeasureCost(const Engine::Renderer& renderer) {
    Framework::FrameCost cost;
    const Engine::RenderStats& drawn = renderer.FrameStats();  // the last whole frame
    cost.DrawCalls = drawn.DrawCalls;
    cost.Items = drawn.Items;
    const b2World& box2d = m_Physics.Box2D();
    cost.PhysicsStepMilliseconds = box2d.GetProfile().step;
    cost.Bodies = box2d.GetBodyCount();
    cost.Contacts = box2d.GetContactCount();
    const std::optional<Engine::HeapAllocations> allocations = Engine::HeapAllocationCount();
    // A difference needs two readings, so the first draw sets no allocation costs. If All stood at
    // 1000 at the last draw and is 1040 now, Allocations becomes 40.
    if (allocations && m_Allocations) {
        cost.Allocations = allocations->All - m_Allocations->All;
        cost.GameAllocations = allocations->Program - m_Allocations->Program;
    }
    m_Allocations = allocations;
    return cost;
}

void DebuggerOverlay::DrawOverlay(Engine::Renderer& renderer, Engine::Vec2) {
    m_State.RecordFrame(m_Game.World().GetTime().UnscaledDeltaTime);
    m_State.SetCost(MeasureCost(renderer));
    // Set before the early return below, so that closing the debugger also switches the physics
    // drawing off.
    m_PhysicsDrawing.SetEnabled(m_State.IsOpen() && m_State.PhysicsDebugDraw());
    if (!m_ImGui || !m_State.IsOpen()) return;
    renderer.ReportGlErrors();  // the game's own, before the window's GL runs
    m_ImGui->Draw(m_State, m_Log, m_Game.Procedure().Manager().CurrentName());
}

}  // namespace App
