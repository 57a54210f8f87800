#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Engine {
namespace {

// The size the display server gives the window, when it can be asked (X11). SDL reports the size it asked
// for: without a window manager a full-screen request is never carried out, and the window stays as it was.
std::optional<std::pair<int, int>> ServerWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return std::pair{attributes.width, attributes.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

void RequestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The requested size, scaled down (keeping its shape) until it and the window frame fit the display.
void FitToUsableBounds(int& width, int& height, int frameWidth, int frameHeight) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    float scale = std::min({1.0f, static_cast<float>(usable.w - frameWidth) / static_cast<float>(width),
                            static_cast<float>(usable.h - frameHeight) / static_cast<float>(height)});
    if (scale <= 0 || scale >= 1) return;
    width = static_cast<int>(static_cast<float>(width) * scale);
    height = static_cast<int>(static_cast<float>(height) * scale);
}

void FitWindowToDisplay(SDL_Window* window, int width, int height) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    FitToUsableBounds(width, height, left + right, top + bottom);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa's driver does not free everything when it is unloaded, and the leak checker then blames whoever
// opened a window. Sanitizer builds keep the driver's libraries loaded for the life of the process.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string_view::npos ||
                path.find("_mesa.so") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriverLoaded() {}
#endif

bool IsGles3(const char* version) {
    const char* prefix = "OpenGL ES ";
    return version && std::strncmp(version, prefix, std::strlen(prefix)) == 0 &&
           version[std::strlen(prefix)] >= '3';
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // One pointer path: the platform must not echo touches as mouse clicks or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: cannot start video: {0}", SDL_GetError());
        return nullptr;
    }
    RequestGlesContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.Width, settings.Height, flags);
    if (!window) {
        Log::Error("Window: cannot open a window: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (settings.FitToDisplay) FitWindowToDisplay(window, settings.Width, settings.Height);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    const char* version = context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
    if (!IsGles3(version)) {
        Log::Error("Window: no OpenGL ES 3.0 context: {0}", context ? version : SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    KeepGlDriverLoaded();
    Log::Info("Window: {0} on {1} ({2})", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              SDL_GetCurrentVideoDriver());
    SDL_GL_SetSwapInterval(settings.VSync ? 1 : 0);
    std::unique_ptr<Window> result(new Window(window, context, settings.ViewAspect));
    if (settings.Fullscreen) result->SetFullscreen(true);
    SDL_ShowWindow(window);
    result->RefreshLayout();
    return result;
}

Window::Window(SDL_Window* window, void* context, float viewAspect)
    : m_Window(window), m_Context(context), m_ViewAspect(viewAspect) {}

Window::~Window() {
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == m_Fullscreen) return;
    if (fullscreen) SDL_GetWindowSize(m_Window, &m_WindowedWidth, &m_WindowedHeight);
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: cannot change full screen: {0}", SDL_GetError());
        return;
    }
    // Not every video driver gives the window its old size back by itself.
    if (!fullscreen) SDL_SetWindowSize(m_Window, m_WindowedWidth, m_WindowedHeight);
    m_Fullscreen = fullscreen;
    RefreshLayout();
}

void Window::RefreshLayout() {
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    SDL_GL_GetDrawableSize(m_Window, &pixelsWide, &pixelsHigh);
    if (const std::optional<std::pair<int, int>> real = ServerWindowSize(m_Window);
        real && (real->first != width || real->second != height)) {
        // X11 drawables are not scaled: what the server shows is what is drawn.
        width = pixelsWide = real->first;
        height = pixelsHigh = real->second;
    }
    m_Layout =
        ViewLayout::Fit({static_cast<float>(width), static_cast<float>(height)},
                        {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)}, m_ViewAspect);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Window);
}

}  // namespace Engine
