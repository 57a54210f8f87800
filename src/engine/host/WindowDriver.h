// Drives a World in a window: owns the Window, its GL renderer and the shader library (made in that
// order, freed in reverse), pumps the platform's events into the Input and the host's callbacks, runs a
// frame of the real elapsed time (or a fixed 1/60 s, for repeatable pictures), presents, and writes
// screenshots of the last frame. Borrows the World (and the Input) for its lifetime; the World's
// RenderSystem draws through it, or one of the driver's own when the World has none.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/scene/RenderSystem.h"

namespace Engine {

struct WindowDriverSettings {
    WindowSettings Window;
    std::filesystem::path AssetRoot;  // shaders from <root>/GameMain/Shaders; pictures and the font too
    bool FixedFrameTime = false;      // every frame 1/60 s whatever the clock says (screenshots, tests)
};

// What the host is told of the platform's keys and lifetime; each may be left empty.
struct WindowCallbacks {
    std::function<void()> Back;            // Escape or the phone's back key
    std::function<void()> ToggleDebugger;  // F12 or backquote
    std::function<void()> EnterBackground;
    std::function<void()> EnterForeground;
    std::function<void()> Quit;  // the window is closing; the driver stops after this frame
};

class WindowDriver {
public:
    static constexpr float FixedFrameTime = 1.0f / 60.0f;
    // A frame longer than this (a stall, a debugger break) counts as this long.
    static constexpr float MaxFrameTime = 0.25f;

    // Opens the window and GL, loads the shaders and hooks the World's drawing up; none, with the reason
    // logged, when there is no display (pointing at --headless) or the window or GL cannot be had.
    static std::unique_ptr<WindowDriver> Open(World& world, const WindowDriverSettings& settings);
    // Clears the World first: its objects hold pictures and materials that must go while GL is alive.
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Whether anything could open a window here (a display, or SDL_VIDEODRIVER set).
    static bool HasDisplay();

    // Pointer and key events go to `input` (owned by the caller; none stops them) before each frame.
    void SetInput(Input* input);
    void SetCallbacks(WindowCallbacks callbacks) { m_Callbacks = std::move(callbacks); }

    // Asks the loop to end after the current frame.
    void RequestStop() { m_StopRequested = true; }
    bool StopRequested() const { return m_StopRequested; }
    // Runs frames until `frames` have run (none = until a stop is requested); returns how many ran.
    long Run(std::optional<long> frames);
    // One frame: events, World::Frame, present.
    void Frame();

    // The last frame, drawn again from the world as it stands, as a PNG `path`; false, with the reason
    // logged, when it cannot be written. Call between frames.
    bool TakeScreenshot(const std::string& path);

    Window& GetWindow() { return *m_Window; }
    EventPump& Pump() { return m_Pump; }
    Renderer& GetRenderer() { return *m_Renderer; }
    const ShaderLibrary& Shaders() const { return *m_Shaders; }
    RenderSystem& GetRenderSystem() { return *m_RenderSystem; }

private:
    WindowDriver(World& world, const WindowDriverSettings& settings, std::unique_ptr<Window> window);
    bool Start(const WindowDriverSettings& settings);
    void PumpEvents();
    void Dispatch(const PlatformEvent& e);
    float NextFrameTime();

    World& m_World;
    // Declared in the order they are made; members are freed in reverse.
    std::unique_ptr<Window> m_Window;
    EventPump m_Pump;
    std::unique_ptr<ShaderLibrary> m_Shaders;
    std::unique_ptr<Renderer> m_Renderer;
    std::unique_ptr<RenderSystem> m_OwnRenderSystem;  // when the World brought none
    RenderSystem* m_RenderSystem = nullptr;
    Input* m_Input = nullptr;
    WindowCallbacks m_Callbacks;
    bool m_FixedFrameTime;
    bool m_StopRequested = false;
    std::uint64_t m_LastTicks = 0;
};

}  // namespace Engine
