/*
 * Builds the game and its engine layers around one World, then drives that World's frames from a
 * window or a headless driver. The constructor wires input, forms, drawing, sound and component
 * types; StartGame follows once, reached from Run, RunHeadlessUntil or OpenExactWindow. Run adds
 * watches that can ask the driver to stop, and turns what they saw into the exit code. The
 * destructor unhooks in a set order, because several hooks point back into this object.
 */
#include "app/GameHost.h"

#include "app/LevelStartWatch.h"
#include "app/MenuWatch.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/particles/ParticleComponents.h"
#include "engine/anim/timeline/TimelineComponents.h"
#include "engine/host/WindowDriver.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/scene/RenderComponents.h"
#include "framework/resource/ResourceManager.h"
#include "game/platform/PlatformComponent.h"
#include "game/play/level/LevelPlayInstall.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/GameForms.h"
#include "game/ui/results/ResultFormComponents.h"
#include "game/ui/results/SuccessForm.h"

namespace App {

namespace {

constexpr const char* PhysicsSettingsAsset = "Assets/GameMain/Settings/Physics.json";

GameMain::GameApplication::Options GameOptions(const AppOptions& options, const Framework::DataPaths& paths) {
    GameMain::GameApplication::Options game;
    game.Paths = paths;
    game.Seed = options.Seed;
    game.StartLevel = options.Level;
    game.SilentAudio = options.Headless;
    return game;
}

// A path that does not resolve is logged and gives default settings, so the physics world can
// still be built.
Engine::PhysicsSettings LoadPhysicsSettings(Framework::ResourceManager& resources) {
    std::string error;
    auto file = resources.Root().Resolve(PhysicsSettingsAsset, error);
    if (!file) {
        Engine::Log::Error("{0}", error);
        return {};
    }
    return Engine::PhysicsSettings::Load(file->string());
}

Autoplay::Plan AutoplayPlan(const AppOptions& options) {
    return options.WrongMove ? Autoplay::Plan::WrongMove : Autoplay::Plan::Hint;
}

}  // namespace

// Members are built in the order the header declares them, and later ones take references to
// earlier ones: m_Game comes first for its World and resources, m_Input and m_UI before m_Pointer.
// Reordering the declarations could hand out a member that is not built yet.
GameHost::GameHost(const AppOptions& options, const Framework::DataPaths& paths, Framework::LogRing* log)
    : m_Options(options),
      m_Game(GameOptions(options, paths)),
      m_Tweens(m_Game.World()),
      m_Physics(m_Game.World(), LoadPhysicsSettings(m_Game.Resources())),
      m_Render(m_Game.World()),
      m_DrawnPoses(m_Physics, m_Render),
      m_SoundService(m_Game.Sound()),
      m_UI(m_Game),
      m_Pointer(m_Game.World(), m_Input, m_UI.Dispatcher()),
      m_ScreenHold(m_Game.World(), m_Input),
      m_Log(log) {
    m_UI.AttachInput(m_Input);
    m_Input.SetListener(&m_Pointer);  // forms keep their ray caster; gestures go through the routing
    m_UI.AttachTo(m_Render);
    RegisterComponentTypes();
    m_Game.SetSoundService(&m_SoundService);
    // SetSource is static and the lambda holds this, so the destructor puts an empty source in its
    // place.
    Engine::AnimationAssets::SetSource([this](std::string_view path, std::string& error) {
        return m_Game.Resources().LoadJsonNow(path, error);
    });
    // WrongMove only picks the plan here; without Autoplay it makes no player.
    if (options.Autoplay) m_Autoplay.emplace(m_Game.World(), m_Input, AutoplayPlan(options));
    // Without a window the forms take the level's view size, so that a pointer point means the same
    // place to both.
    if (options.Headless) {
        const Engine::Vec2 view = m_Render.ViewSize();
        // The safe area is the whole view, from 0, 0 to its full width and height.
        m_UI.SetScreen(view, {0, 0, view.x, view.y});
    }
}

GameHost::~GameHost() {
    // The hold keeps a bare pointer to the procedures, so it lets go before Shutdown.
    m_ScreenHold.Watch(nullptr);
    m_Game.Shutdown();  // the shell's objects go while physics, drawing, forms and sound are still here
    m_UI.DetachInput();
    m_Input.SetListener(nullptr);
    // The debugger's destructor reaches through the window to remove its event hook and overlay,
    // so it has to go before the window does.
    m_Debugger.reset();
    m_Window.reset();
    Engine::AnimationAssets::SetSource({});
}

void GameHost::RegisterComponentTypes() {
    Engine::TypeRegistry& types = m_Game.ComponentTypes();
    Engine::RegisterPhysicsComponents(types);
    Engine::RegisterRenderComponents(types);
    Engine::RegisterParticleComponents(types);
    Engine::RegisterAnimatorComponents(types);
    Engine::RegisterTimelineComponents(types);
    // The autoplay plays each level by its hint, so every level run shows it.
    GameMain::InstallLevelPlay(m_Game, {.StartTipOnEveryEntry = m_Options.Autoplay && !m_Options.WrongMove});
    GameMain::RegisterGameForms(types);
    GameMain::RegisterResultFormComponents(types);
}

// On failure m_Window stays null and nothing has been attached to it. The debugger is made last
// because it needs the open window's handle and GL context; until then the toggle callback finds
// m_Debugger null and does nothing.
bool GameHost::OpenWindow(const Engine::WindowSettings& window, bool fixedFrameTime) {
    Engine::WindowDriverSettings settings;
    settings.Window = window;
    settings.AssetRoot = m_Game.Resources().Root().Directory();
    settings.FixedFrameTime = fixedFrameTime;
    m_Window = Engine::WindowDriver::Open(m_Game.World(), settings);
    if (!m_Window) return false;
    m_Window->SetInput(&m_Input);
    const Engine::Window& opened = m_Window->GetWindow();
    m_UI.SetScreen(opened.Layout().ViewSize(), opened.SafeArea());
    m_Window->SetCallbacks(Callbacks());
    m_Debugger = std::make_unique<DebuggerOverlay>(*m_Window, m_Physics, m_Game, m_Log);
    return true;
}

Engine::WindowCallbacks GameHost::Callbacks() {
    Engine::WindowCallbacks callbacks;
    callbacks.ToggleDebugger = [this] {
        if (m_Debugger) m_Debugger->Toggle();  // also tells GameEntry.Debugger, which the forms read
    };
    callbacks.EnterBackground = [this] { m_Game.OnApplicationPause(true); };
    callbacks.EnterForeground = [this] { m_Game.OnApplicationPause(false); };
    return callbacks;
}

// The flag makes a repeated call harmless, so each way of running the game can call this without
// knowing whether another already did. The hold starts with no screen noted, so the first
// procedure it sees counts as a change and holds the pointer too.
void GameHost::StartGame() {
    if (m_Started) return;
    m_Started = true;
    m_Game.Start();
    GameMain::GameEntry::Platform()->SetInput(&m_Input);  // the back key goes to the host
    m_ScreenHold.Watch(&m_Game.Procedure());
}

bool GameHost::RunHeadlessUntil(const std::function<bool()>& done, long frames) {
    StartGame();
    // done() is asked before each frame, so a condition that already holds runs no frames. It is
    // asked once more for the return value, so it must give a steady answer when called twice in a
    // row.
    for (long i = 0; i < frames && !done(); ++i) m_Game.World().Frame(Engine::HeadlessDriver::FrameTime);
    return done();
}

Engine::WindowDriver* GameHost::OpenExactWindow(int width, int height) {
    // A window that is already open is kept as it is, whatever width and height are asked for.
    if (!m_Window && !OpenWindow(Engine::WindowSettings::Exact(width, height), true)) return nullptr;
    StartGame();
    return m_Window.get();
}

int GameHost::Run() {
    // A run that takes a screenshot uses fixed frame time. A window that does not open ends the
    // run with code 2, before the game starts.
    if (!m_Options.Headless && !OpenWindow({}, m_Options.Screenshot.has_value())) return 2;
    StartGame();
    Engine::HeadlessDriver headless(m_Game.World());
    // Chooses the driver when it is called, not here. It refers to the local headless driver,
    // which is built in windowed runs too but only runs frames when there is no window.
    auto stop = [this, &headless] {
        if (m_Window)
            m_Window->RequestStop();
        else
            headless.RequestStop();
    };
    // Each watch joins the World when it is emplaced and leaves it when this function returns, so
    // options that are not set add no subsystem.
    std::optional<ResultWatch> watch;
    if (m_Options.UntilResult)
        watch.emplace(m_Game.World(), AppOptions::UntilResultSeconds, stop, [this] { return WinRecorded(); });
    std::optional<LevelStartWatch> levelStart;
    if (m_Options.Level) levelStart.emplace(m_Game.World(), *m_Options.Level, stop);
    std::optional<MenuWatch> menu;
    if (m_Options.UntilMenu) menu.emplace(m_Game.World(), stop);
    GameMain::BaseService& base = *GameMain::GameEntry::Base();
    base.SetQuitHandler(stop);  // the quit form's answer ends the run as closing the window does
    long frames = 0;
    if (m_Window) {
        frames = m_Window->Run(m_Options.Frames);
        if (menu && menu->Seen()) Engine::Log::Info("The menu is shown.");  // the launch bench waits for this
        if (m_Options.Screenshot && !m_Window->TakeScreenshot(*m_Options.Screenshot)) return 1;
    } else {
        frames = headless.Run(m_Options.Frames);
    }
    // The handler holds a copy of stop, which refers to the local headless driver, so it is
    // dropped while that driver still exists.
    base.SetQuitHandler({});
    m_Game.OnApplicationQuit();
    Engine::Log::Info("Stopped after {0} frames.", frames);
    // A missing start level decides the exit code ahead of anything the result watch saw.
    if (levelStart && levelStart->Missing()) return AppOptions::ExitUsage;
    return ExitCode(watch ? &*watch : nullptr);
}

bool GameHost::WinRecorded() {
    // When the success form is not open the cast gives null, and the answer is false.
    const auto* success = dynamic_cast<const GameMain::SuccessForm*>(
        GameMain::UIExtension::GetUIForm(m_UI.Manager(), GameMain::UIFormId::Success));
    return success && success->WinRecorded();
}

// Without a watch the code is 0. With one, a run that ended with no outcome returns ExitTimeOut
// whether the limit passed or the game was stopped earlier; only the logged warning tells the two
// apart.
int GameHost::ExitCode(const ResultWatch* watch) const {
    if (!watch) return 0;
    switch (watch->Seen()) {
        case ResultWatch::Result::Success:
            Engine::Log::Info("Result: success, recorded{0}.",
                              watch->StoodIn() ? " (its form could not open)" : "");
            return AppOptions::ExitSuccess;
        case ResultWatch::Result::Fail:
            Engine::Log::Info("Result: failure{0}.", watch->StoodIn() ? " (its form could not open)" : "");
            return AppOptions::ExitFail;
        case ResultWatch::Result::None:
            break;
    }
    if (watch->TimedOut())
        Engine::Log::Warning("Result: no outcome recorded within {0} s of play.",
                             AppOptions::UntilResultSeconds);
    else
        Engine::Log::Warning("Result: no outcome recorded before the game stopped.");
    return AppOptions::ExitTimeOut;
}

}  // namespace App
