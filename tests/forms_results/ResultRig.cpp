/*
 * Boots a complete game for a test, drives it frame by frame and takes it down again in a fixed
 * order. Start builds the game, its form layer, tweens and physics, then runs frames until the
 * game procedure is current; nearly everything else needs that to have happened. Time moves only
 * through Frames, on which RunSeconds, RunUntil and Open are built. Taps go in as pointer events
 * at a part's resolved screen position, and results are read back from the forms, the saved record
 * and the captured log.
 */
#include "forms_results/ResultRig.h"

#include <sstream>
#include <stdexcept>

#include "engine/HeadlessDriver.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/particles/ParticleComponents.h"
#include "engine/anim/timeline/TimelineComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/scene/RenderComponents.h"
#include "engine/ui/UILayout.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/platform/PlatformEditor.h"
#include "game/play/level/LevelPlayInstall.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/GameForms.h"
#include "game/ui/results/ResultFormComponents.h"

namespace ResultsTest {

using GameMain::UIExtension;
using GameMain::UIFormId;

ResultRig::~ResultRig() {
    // A test whose Start never ran has nothing to take down.
    if (!m_Game) return;
    // As the desktop host goes: the shell's objects first, while forms, physics and tweens are still there.
    m_Game->Shutdown();
    // The form layer may be attached to the window's render system, so it goes before the window.
    // Left to the members' own reverse order, the window would go first.
    m_UI.reset();
    m_Window.reset();
    // The objects are cleared while physics and tweens still exist; those two then go before the
    // game, whose World they were built on.
    m_Game->World().Clear();
    m_Physics.reset();
    m_Tweens.reset();
    m_Game.reset();
    // The source is shared by the whole process and its function captures this rig, so leaving it
    // set would let a later test call into a destroyed one.
    Engine::AnimationAssets::SetSource({});
}

void ResultRig::Start(Engine::Vec2 screen) {
    GameMain::GameApplication::Options options;
    options.Paths = {m_Directory.Path(), m_Directory.Path()};
    options.StartLevel = 1;
    // The flag is read only here, so a fixture has to set it before calling Start.
    if (m_HoldRewards)
        options.MakePlatform = [](GameMain::PlatformComponent&) {
            return std::make_unique<GameMain::PlatformEditor>();  // no message sender: no reward comes
        };
    m_Game = std::make_unique<GameMain::GameApplication>(options);
    m_UI = std::make_unique<GameMain::GameUI>(*m_Game);
    // Component types are registered before the game starts, so that they are known when its
    // scenes and forms are built.
    Engine::TypeRegistry& types = m_Game->ComponentTypes();
    Engine::RegisterPhysicsComponents(types);
    Engine::RegisterRenderComponents(types);
    Engine::RegisterParticleComponents(types);
    Engine::RegisterAnimatorComponents(types);
    Engine::RegisterTimelineComponents(types);
    GameMain::InstallLevelPlay(*m_Game);
    GameMain::RegisterGameForms(types);
    GameMain::RegisterResultFormComponents(types);
    Engine::AnimationAssets::SetSource([this](std::string_view path, std::string& error) {
        return m_Game->Resources().LoadJsonNow(path, error);
    });
    m_Tweens = std::make_unique<Engine::TweenManager>(m_Game->World());
    m_Physics = std::make_unique<Engine::PhysicsWorld>(
        m_Game->World(), Engine::PhysicsSettings::Load(std::string(PINFALL_SOURCE_ASSET_DIR) +
                                                       "/GameMain/Settings/Physics.json"));
    m_UI->SetScreen(screen, {0, 0, screen.x, screen.y});
    m_UI->AttachInput(m_Input);
    m_Game->Start();
    // If this fails during SetUp, the test framework skips the test body, so no test runs on a
    // half-booted game.
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureGame"; }))
        << "level 1 is played; the log:\n"
        << m_Log.Text();
}

void ResultRig::OpenWindow() {
    const Engine::Vec2 screen = m_UI->System().ScreenSize();
    Engine::WindowDriverSettings settings;
    settings.Window = Engine::WindowSettings::Exact(static_cast<int>(screen.x), static_cast<int>(screen.y));
    settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
    settings.FixedFrameTime = true;
    m_Window = Engine::WindowDriver::Open(m_Game->World(), settings);
    // The assertion leaves only this method, so a caller has to check m_Window before using it.
    ASSERT_TRUE(m_Window) << "no offscreen GL ES 3.0 window";
    m_UI->AttachTo(m_Window->GetRenderSystem());
}

void ResultRig::Frames(int count) {
    for (int i = 0; i < count; ++i) m_Game->World().Frame(Engine::HeadlessDriver::FrameTime);
}

void ResultRig::RunSeconds(double seconds) {
    // Time advances in whole frames, so the end may be overshot by part of one. A zero or negative
    // span runs no frame.
    const double until = Now() + seconds;
    while (Now() < until) Frames(1);
}

double ResultRig::Now() const {
    return m_Game->World().GetTime().GameTime;
}

bool ResultRig::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before the first frame and once more after the loop, so it costs no
    // frame when already true, and it must be harmless to call repeatedly.
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
}

std::string ResultRig::Current() const {
    return m_Game->Procedure().Manager().CurrentName();
}

GameMain::BaseForm& ResultRig::Open(UIFormId id) {
    EXPECT_TRUE(UIExtension::OpenUIForm(m_UI->Manager(), id));
    EXPECT_TRUE(RunUntil([&] { return Has(id); }, 10)) << "the form loads on a later frame";
    return *Find(id);
}

bool ResultRig::Has(UIFormId id) const {
    return UIExtension::HasUIForm(m_UI->Manager(), id);
}

GameMain::BaseForm* ResultRig::Find(UIFormId id) const {
    return UIExtension::GetUIForm(m_UI->Manager(), id);
}

Engine::SceneObject& ResultRig::Part(UIFormId id, std::string_view path) const {
    GameMain::BaseForm* form = Find(id);
    Engine::Transform* part = form ? form->Owner().GetTransform().Find(path) : nullptr;
    // A wrong path or a closed form ends the test with the path in the message, so callers can use
    // the reference without checking it.
    if (!part) throw std::runtime_error("no form part " + std::string(path));
    return part->Owner();
}

void ResultRig::Tap(UIFormId id, std::string_view path) {
    const Engine::Vec2 screen = m_UI->System().ScreenSize();
    // Resolved at the moment of the tap, so a part that is still moving or growing is hit where it
    // is now.
    std::optional<Engine::UIFrame> frame = Engine::UILayout::Resolve(Part(id, path), screen);
    ASSERT_TRUE(frame);
    const Engine::Vec3 centre = frame->ToScreen.TransformPoint(Engine::Vec3(frame->Local.Center(), 0));
    const Engine::Vec2 at{centre.x, centre.y};
    // Taps keep a clock of their own, apart from game time: the first goes down at 1 and up at
    // 1.1, the next goes down at 2. Two taps stay in order even with no frame between them.
    m_TapTime += 1;
    m_Input.HandleEvent(
        Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerDown, at, screen, m_TapTime));
    m_Input.HandleEvent(
        Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerUp, at, screen, m_TapTime + 0.1));
}

GameMain::GameSettingData& ResultRig::Data() const {
    return *GameMain::GameEntry::GameSetting()->Data();
}

Framework::DataTableManager& ResultRig::Tables() const {
    return *GameMain::GameEntry::DataTable();
}

std::vector<std::string> ResultRig::EventLines(std::string_view eventName) const {
    // The comma after the name keeps a longer event name with the same beginning from matching.
    const std::string prefix = "info: EventName:" + std::string(eventName) + ", ";
    std::vector<std::string> lines;
    std::istringstream text(m_Log.Text());
    for (std::string line; std::getline(text, line);)
        if (line.starts_with(prefix)) lines.push_back(line.substr(6));
    return lines;
}

}  // namespace ResultsTest
