// The whole game shell with level play, headless, on the shipped assets and a settings store in a fresh
// directory: boots GameApplication, runs frames and writes down each procedure it sees entered.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/HeadlessDriver.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/particles/ParticleComponents.h"
#include "engine/anim/timeline/TimelineComponents.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/scene/RenderComponents.h"
#include "framework/setting/SettingStore.h"
#include "framework_support/TempDirectory.h"
#include "game/play/level/LevelPlayInstall.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"

namespace ShellTest {

inline constexpr std::string_view Level1Scene = "Assets/GameMain/Scenes/Levels/Level1.json";

// How often needle occurs in text.
inline int Count(std::string_view text, std::string_view needle) {
    int count = 0;
    for (auto at = text.find(needle); at != std::string_view::npos;
         at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

class ShellRig : public testing::Test {
protected:
    ~ShellRig() override { EndGame(); }

    // Shuts the game down; the level's objects go while physics and tweens are still there, as in the game.
    void EndGame() {
        if (!m_Game) return;
        m_Game->Shutdown();
        m_Game->World().Clear();
        m_Physics.reset();
        m_Tweens.reset();
        m_Game.reset();
        Engine::AnimationAssets::SetSource({});
    }

    // A saved record as the settings store would hold it from an earlier run.
    void StoreRecord(int finishedLevel) {
        Framework::SettingStore store;
        store.Open(m_Directory.Path() / Framework::SettingStore::FileName);
        store.Set("Setting.GameData", "{\"FinishedLevel\":" + std::to_string(finishedLevel) +
                                          ",\"CurrentLevel\":0,\"SkinProcess\":0,\"UnlockSkins\":[1],"
                                          "\"OwnSkins\":[1],\"CurrentSkin\":1,\"Coin\":0}");
        store.Save();
    }

    void Boot(std::optional<int> startLevel, GameMain::IFormService* forms = nullptr,
              GameMain::ISoundService* sound = nullptr) {
        GameMain::GameApplication::Options options;
        options.Paths = {m_Directory.Path(), m_Directory.Path()};
        options.StartLevel = startLevel;
        m_Game = std::make_unique<GameMain::GameApplication>(options);
        m_Game->SetFormService(forms);
        m_Game->SetSoundService(sound);
        GameMain::InstallLevelPlay(*m_Game);
        AddLevelEngine();
        m_Game->Start();
        NoteProcedure();
    }

    // Runs frames until done() holds, at most maxFrames; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    bool RunUntilIn(std::string_view procedure, int maxFrames = 600) {
        return RunUntil([&] { return Current() == procedure; }, maxFrames);
    }

    std::string Current() const { return m_Game->Procedure().Manager().CurrentName(); }
    GameMain::GameSettingData& Data() { return *GameMain::GameEntry::GameSetting()->Data(); }
    bool LevelSceneIsLoaded() const { return GameMain::GameEntry::Scene()->SceneIsLoaded(Level1Scene); }

    // Queued, as a form would send it.
    template <class Record>
    void Publish(Record& record) {
        GameMain::GameEntry::Event()->Fire(nullptr, record);
    }

    PinfallTest::LogCapture m_Log;  // before the game, so that nothing it logs is missed
    FrameworkTest::TempDirectory m_Directory;
    std::unique_ptr<GameMain::GameApplication> m_Game;
    std::unique_ptr<Engine::TweenManager> m_Tweens;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    std::vector<std::string> m_Walk;  // each procedure seen current, when it changed

private:
    // What the desktop host adds beside the shell, which the shipped level scenes are built from: the
    // engine's component types, tweens, physics on the shipped settings and the animation assets.
    void AddLevelEngine() {
        Engine::TypeRegistry& types = m_Game->ComponentTypes();
        Engine::RegisterPhysicsComponents(types);
        Engine::RegisterRenderComponents(types);
        Engine::RegisterParticleComponents(types);
        Engine::RegisterAnimatorComponents(types);
        Engine::RegisterTimelineComponents(types);  // the cutscenes of chapter 5's levels
        m_Tweens = std::make_unique<Engine::TweenManager>(m_Game->World());
        m_Physics = std::make_unique<Engine::PhysicsWorld>(
            m_Game->World(),
            Engine::PhysicsSettings::Load(PINFALL_SOURCE_ASSET_DIR "/GameMain/Settings/Physics.json"));
        Engine::AnimationAssets::SetSource([this](std::string_view path, std::string& error) {
            return m_Game->Resources().LoadJsonNow(path, error);
        });
    }

    void Frame() {
        m_Game->World().Frame(Engine::HeadlessDriver::FrameTime);
        NoteProcedure();
    }
    void NoteProcedure() {
        std::string now = Current();
        if (m_Walk.empty() || m_Walk.back() != now) m_Walk.push_back(std::move(now));
    }
};

}  // namespace ShellTest
