/*
 * Opens a window on a World and runs its frames. Open builds the driver in two steps, the
 * constructor and then Start, and hands it out only when both succeed. Each Frame keeps one order:
 * events, layout, the World's step, present, so the World steps with this frame's input. A
 * non-null m_RenderSystem marks a start that got past the renderer, and the destructor relies on
 * that to decide whether the World needs clearing.
 */
#include "engine/host/WindowDriver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace Engine {
namespace {

bool IsSet(const char* variable) {
    // A variable set to an empty string counts as unset.
    const char* value = std::getenv(variable);
    return value && *value;
}

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

bool WindowDriver::HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

std::unique_ptr<WindowDriver> WindowDriver::Open(World& world, const WindowDriverSettings& settings) {
    if (!HasDisplay()) {
        Log::Error(
            "No display to open a window on (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset): "
            "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a screen");
        return nullptr;
    }
    std::unique_ptr<Window> window = Window::Open(settings.Window);
    if (!window) {
        Log::Error("The game window could not be opened; run with --headless to play without one");
        return nullptr;
    }
    std::unique_ptr<WindowDriver> driver(new WindowDriver(world, settings, std::move(window)));
    // Returning here destroys the half-built driver. m_RenderSystem is still null then, so the
    // destructor leaves the World alone.
    if (!driver->Start(settings)) return nullptr;
    return driver;
}

WindowDriver::WindowDriver(World& world, const WindowDriverSettings& settings, std::unique_ptr<Window> window)
    : m_World(world),
      m_Window(std::move(window)),
      m_Pump(*m_Window),
      m_FixedFrameTime(settings.FixedFrameTime) {}

bool WindowDriver::Start(const WindowDriverSettings& settings) {
    m_Shaders = std::make_unique<ShaderLibrary>();
    m_Shaders->LoadFolder(settings.AssetRoot / "GameMain" / "Shaders");
    m_Renderer = Renderer::Create(*m_Shaders);
    if (!m_Renderer) return false;
    m_RenderSystem = RenderSystem::Find(m_World);
    if (!m_RenderSystem) {
        m_OwnRenderSystem = std::make_unique<RenderSystem>(m_World);
        m_RenderSystem = m_OwnRenderSystem.get();
    }
    // A root that the World's own system already has is kept.
    if (m_RenderSystem->Assets().AssetRoot().empty())
        m_RenderSystem->Assets().SetAssetRoot(settings.AssetRoot);
    m_RenderSystem->Attach(*m_Renderer, *m_Shaders);
    m_RenderSystem->SetLayout(m_Window->Layout());
    return true;
}

WindowDriver::~WindowDriver() {
    if (!m_RenderSystem) return;  // never started: the World was not touched
    m_World.Clear();
    // Looked up again after the clear instead of going through m_RenderSystem, so nothing here
    // depends on that pointer still being good.
    if (RenderSystem* system = RenderSystem::Find(m_World)) system->Detach();
}

void WindowDriver::SetInput(Input* input) {
    m_Input = input;
}

long WindowDriver::Run(std::optional<long> frames) {
    long ran = 0;
    // The stop flag is never cleared, so after a stop another Run returns 0 at once, as does a
    // limit of 0.
    while (!m_StopRequested && (!frames || ran < *frames)) {
        Frame();
        ++ran;
    }
    return ran;
}

void WindowDriver::Frame() {
    PumpEvents();
    // Read after the events, so a change of size they brought counts for this frame.
    m_RenderSystem->SetLayout(m_Window->Layout());
    m_World.Frame(NextFrameTime());
    m_Window->Present();
}

void WindowDriver::PumpEvents() {
    // Must come before the polling, or it would wipe the keys that this frame's events set.
    if (m_Input) m_Input->BeginFrame();
    PlatformEvent e;
    while (m_Pump.Poll(e)) Dispatch(e);
}

void WindowDriver::Dispatch(const PlatformEvent& e) {
    // The Input hears of the event before the host does, so a Back callback already finds
    // BackPressed true.
    if (m_Input) m_Input->HandleEvent(e);
    switch (e.Type) {
        case PlatformEventType::Back:
            Call(m_Callbacks.Back);
            break;
        case PlatformEventType::ToggleDebugger:
            Call(m_Callbacks.ToggleDebugger);
            break;
        case PlatformEventType::EnterBackground:
            Call(m_Callbacks.EnterBackground);
            break;
        case PlatformEventType::EnterForeground:
            Call(m_Callbacks.EnterForeground);
            break;
        case PlatformEventType::Quit:
            Call(m_Callbacks.Quit);
            // Only sets the flag: the remaining events, the World's step and the present still
            // happen, and Run ends at its next check.
            RequestStop();
            break;
        default:
            break;
    }
}

float WindowDriver::NextFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means no frame has been timed yet. With no earlier reading to subtract, the first frame
    // takes the fixed 1/60 s.
    const bool first = m_LastTicks == 0;
    const double elapsed =
        first ? 0
              : static_cast<double>(now - m_LastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_LastTicks = now;
    if (m_FixedFrameTime || first) return FixedFrameTime;
    // A stall of 2 s steps the World by 0.25 s, while an ordinary 0.016 s passes unchanged. The
    // time cut off is dropped, not caught up later, because m_LastTicks has already moved to now.
    return std::min(static_cast<float>(elapsed), MaxFrameTime);
}

bool WindowDriver::TakeScreenshot(const std::string& path) {
    m_RenderSystem->SetLayout(m_Window->Layout());
    // Draws without stepping the World, at the StepAlpha it already has, so taking a picture does
    // not advance the game.
    m_RenderSystem->DrawFrame(m_World.GetTime().StepAlpha);
    if (!m_Renderer->SaveScreenshot(path)) return false;
    Log::Info("Screenshot written to {0}", path);
    return true;
}

}  // namespace Engine
