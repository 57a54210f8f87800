// The whole game headless with its form layer and the menu's forms, as the desktop host builds it: the
// shell's procedures, the form manager, tweens, the animator's assets from the shipped files, and taps
// through the real input path onto whatever a form shows at a place.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/SceneObject.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UILayout.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework_scene/LogCapture.h"
#include "framework_support/TempDirectory.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/ui/BaseForm.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/GameForms.h"

namespace FormsMenuTest {

class MenuRig : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60;

    MenuRig() {
        GameMain::GameApplication::Options options;
        options.Paths = {m_Directory.Path(), m_Directory.Path()};
        m_Game = std::make_unique<GameMain::GameApplication>(options);
        m_UI = std::make_unique<GameMain::GameUI>(*m_Game);
        m_Tweens = std::make_unique<Engine::TweenManager>(m_Game->World());
        Engine::RegisterAnimatorComponents(m_Game->ComponentTypes());
        GameMain::RegisterGameForms(m_Game->ComponentTypes());
        Engine::AnimationAssets::SetSource([this](std::string_view path, std::string& error) {
            return m_Game->Resources().LoadJsonNow(path, error);
        });
        m_UI->AttachInput(m_Input);
    }
    ~MenuRig() override {
        m_Game->Shutdown();
        m_UI.reset();
        m_Tweens.reset();
        m_Game.reset();
        Engine::AnimationAssets::SetSource({});
    }

    // Starts the game and waits until the main form has opened and finished its entrance.
    void BootToMenu() {
        m_Game->Start();
        ASSERT_TRUE(RunUntil([&] { return Has(GameMain::UIFormId::Main); }))
            << "the menu opens the main form";
        Seconds(1.5f);
    }

    void Frame() { m_Game->World().Frame(Dt); }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += Dt) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }

    std::string Procedure() const { return m_Game->Procedure().Manager().CurrentName(); }
    GameMain::GameSettingData& Data() const { return *GameMain::GameEntry::GameSetting()->Data(); }
    bool Has(GameMain::UIFormId id) const { return GameMain::UIExtension::HasUIForm(m_UI->Manager(), id); }
    template <class T>
    T* Form(GameMain::UIFormId id) const {
        return dynamic_cast<T*>(GameMain::UIExtension::GetUIForm(m_UI->Manager(), id));
    }
    // Opens the form and waits until it has faded in.
    template <class T>
    T* Open(GameMain::UIFormId id) {
        GameMain::UIExtension::OpenUIForm(m_UI->Manager(), id);
        if (!RunUntil([&] { return Form<T>(id) != nullptr; })) return nullptr;
        Seconds(0.4f);
        return Form<T>(id);
    }
    static Engine::SceneObject* Find(const Engine::Component& from, const std::string& path) {
        Engine::Transform* found = from.Owner().GetTransform().Find(path);
        return found ? &found->Owner() : nullptr;
    }

    // A finger down and up on the middle of what the object shows, through the input and the ray casters;
    // what it does happens before the next frame.
    void Tap(const Engine::SceneObject& object) {
        const Engine::Vec2 screen = m_UI->System().ScreenSize();
        std::optional<Engine::UIFrame> frame = Engine::UILayout::Resolve(object, screen);
        ASSERT_TRUE(frame) << object.Name() << " is not on a canvas";
        const Engine::Vec3 at = frame->ToScreen.TransformPoint(Engine::Vec3(frame->Local.Center()));
        Tap({at.x, at.y});
    }
    void Tap(Engine::Vec2 at) {
        const Engine::Vec2 screen = m_UI->System().ScreenSize();
        m_Clock += 1;
        m_Input.HandleEvent(
            Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerDown, at, screen, m_Clock));
        m_Input.HandleEvent(
            Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerUp, at, screen, m_Clock + 0.1));
    }

    FrameworkTest::LogCapture m_Log;  // the game's progress messages stay out of the test output
    FrameworkTest::TempDirectory m_Directory;
    Engine::Input m_Input;
    std::unique_ptr<GameMain::GameApplication> m_Game;
    std::unique_ptr<GameMain::GameUI> m_UI;
    std::unique_ptr<Engine::TweenManager> m_Tweens;
    double m_Clock = 0;
};

}  // namespace FormsMenuTest
