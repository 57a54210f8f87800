// The debugger's on-screen window (Dear ImGui over the game's GL context): recent log lines, frame times,
// the current procedure and the physics debug switch. Created by the windowed host after its Window and
// destroyed before it; draws only while the Debugger is open.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"

union SDL_Event;
struct SDL_Window;

namespace Framework {

class Debugger;
class LogRing;

class DebuggerWindow {
public:
    // None, with the reason logged, when ImGui cannot start on this window. The log shows the game's own
    // (Chinese) text in `latinFace`, filled in from `chineseFace`; either may be empty (ImGui's own face).
    // They are read when the window first opens, so a run that never opens it pays nothing.
    static std::unique_ptr<DebuggerWindow> Create(SDL_Window* window, void* glContext, std::string latinFace,
                                                  std::string chineseFace);
    ~DebuggerWindow();
    DebuggerWindow(const DebuggerWindow&) = delete;
    DebuggerWindow& operator=(const DebuggerWindow&) = delete;

    // Sees a raw event first; true when the open window takes it from the game (typing, clicking on it).
    bool HandleEvent(const SDL_Event& event, const Debugger& state);
    // Draws over the finished frame. `procedure` names the active procedure; `log` may be none.
    void Draw(Debugger& state, LogRing* log, const std::string& procedure);

private:
    static constexpr float FontPixels = 15;

    DebuggerWindow(std::string latinFace, std::string chineseFace)
        : m_LatinFace(std::move(latinFace)), m_ChineseFace(std::move(chineseFace)) {}
    // Before the first frame builds the font atlas.
    void LoadFonts();

    Engine::Rect m_Area;  // the window as last drawn, in window pixels
    std::string m_LatinFace;
    std::string m_ChineseFace;
    bool m_FontsLoaded = false;
};

}  // namespace Framework
