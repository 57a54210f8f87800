// The game's one window and its OpenGL ES 3.0 context, showing a 9:16 view letterboxed inside.
// Owned by the host (main or a test); everything that draws needs it alive, and it must outlive them.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/ViewLayout.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string Title = "Pinfall";
    int Width = 540;  // window units, before fitting to the display
    int Height = 960;
    float ViewAspect = 9.0f / 16.0f;  // width / height of the view; 0 lets the view fill the window
    bool FitToDisplay = true;         // shrink, keeping the shape, to the display's usable bounds
    bool Fullscreen = false;
    bool VSync = true;

    // Exactly this size, whatever the display, and never waiting for it: tests, benchmarks, screenshots.
    static WindowSettings Exact(int width, int height) {
        WindowSettings s;
        s.Width = width;
        s.Height = height;
        s.FitToDisplay = false;
        s.VSync = false;
        return s;
    }
};

class Window {
public:
    // Opens the window and makes its GL context current; none, with the reason logged, when either fails.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const ViewLayout& Layout() const { return m_Layout; }
    // The part of the view that no notch or system bar covers, in view pixels: all of it on desktop.
    Rect SafeArea() const { return {0, 0, m_Layout.View.width, m_Layout.View.height}; }

    bool IsFullscreen() const { return m_Fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!m_Fullscreen); }
    // Re-reads the window and drawable sizes after a resize or a change of screen.
    void RefreshLayout();
    // Shows what was drawn this frame; the back buffer is undefined afterwards.
    void Present();

    SDL_Window* Handle() const { return m_Window; }
    void* GlContext() const { return m_Context; }

private:
    Window(SDL_Window* window, void* context, float viewAspect);

    SDL_Window* m_Window;
    void* m_Context;
    float m_ViewAspect;
    bool m_Fullscreen = false;
    int m_WindowedWidth = 0, m_WindowedHeight = 0;  // the size to go back to from full screen
    ViewLayout m_Layout;
};

}  // namespace Engine
