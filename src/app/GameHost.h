// Puts the whole game together on the desktop: the game shell and its services, then the engine layers
// the level and the forms need (tweens, physics, drawing, forms, sound, input), the component types of
// every layer, and a driver (a window, or headless). Owned by main; tears down in reverse, the shell's
// objects first while every layer is still there.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/DebuggerOverlay.h"
#include "app/PointerRouting.h"
#include "app/ResultWatch.h"
#include "app/ScreenChangeHold.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/host/WindowDriver.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/scene/PhysicsDrawnPoses.h"
#include "engine/render/scene/RenderSystem.h"
#include "framework/log/DataPaths.h"
#include "game/shell/GameApplication.h"
#include "game/ui/GameUI.h"
#include "game/ui/SoundExtension.h"

namespace App {

class GameHost {
public:
    // `log` keeps the recent lines the debugger shows; may be none.
    GameHost(const AppOptions& options, const Framework::DataPaths& paths, Framework::LogRing* log);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs until the frame budget, a quit or a result; the process exit code.
    int Run();
    // Runs headless frames until done() holds or `frames` have run, starting the game first if it has not
    // started; whether done() came to hold. The level checks drive the game this way.
    bool RunHeadlessUntil(const std::function<bool()>& done, long frames);
    // Opens a window of exactly `width` x `height` with fixed 1/60 s frames and starts the game, for a
    // bench that draws the whole game (level, forms) frame by frame through the returned driver; none
    // without a window.
    Engine::WindowDriver* OpenExactWindow(int width, int height);
    // The pieces the level checks and their tests drive: the game, the input events go into, the forms.
    GameMain::GameApplication& Game() { return m_Game; }
    Engine::Input& Input() { return m_Input; }
    GameMain::GameUI& UI() { return m_UI; }

private:
    void RegisterComponentTypes();
    bool OpenWindow(const Engine::WindowSettings& window, bool fixedFrameTime);
    Engine::WindowCallbacks Callbacks();
    void StartGame();
    // The open success form has recorded its win (its 3 s step).
    bool WinRecorded();
    int ExitCode(const ResultWatch* watch) const;

    const AppOptions m_Options;
    GameMain::GameApplication m_Game;
    Engine::TweenManager m_Tweens;
    Engine::PhysicsWorld m_Physics;
    Engine::RenderSystem m_Render;
    Engine::PhysicsDrawnPoses m_DrawnPoses;  // unhooks itself before the drawing and physics go
    GameMain::SoundService m_SoundService;
    GameMain::GameUI m_UI;
    Engine::Input m_Input;
    PointerRouting m_Pointer;
    ScreenChangeHold m_ScreenHold;
    std::optional<Autoplay> m_Autoplay;
    Framework::LogRing* m_Log;
    std::unique_ptr<Engine::WindowDriver> m_Window;
    std::unique_ptr<DebuggerOverlay> m_Debugger;
    bool m_Started = false;
};

}  // namespace App
