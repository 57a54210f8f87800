// The whole game with its form layer, playing level 1 on the shipped assets with a fresh saved record:
// the shell, level play and the result forms installed as the desktop host installs them, tweens and
// physics in the World, the desktop platform (rewarded videos pay at once, analytics go to the log), and
// taps through the real input path. Headless unless a window is asked for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/host/WindowDriver.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework_support/TempDirectory.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameSettingData.h"
#include "game/shell/UIFormId.h"
#include "game/ui/BaseForm.h"
#include "game/ui/GameUI.h"

namespace ResultsTest {

class ResultRig : public testing::Test {
protected:
    ~ResultRig() override;

    // Boots into level 1's run on a screen of that size in pixels.
    void Start(Engine::Vec2 screen = {1080, 1920});
    // Opens an offscreen window of the screen's size, which draws the world as it stands from then on.
    void OpenWindow();

    void Frames(int count);
    // Frames until game time has moved on by seconds.
    void RunSeconds(double seconds);
    double Now() const;
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    std::string Current() const;

    // Opens the form as the level procedure does and runs until it is there.
    GameMain::BaseForm& Open(GameMain::UIFormId id);
    bool Has(GameMain::UIFormId id) const;
    template <class T>
    T* Form(GameMain::UIFormId id) const {
        return dynamic_cast<T*>(Find(id));
    }
    // The object at that path under the open form of id.
    Engine::SceneObject& Part(GameMain::UIFormId id, std::string_view path) const;
    // A tap on the centre of that part, through the input and the forms' ray caster.
    void Tap(GameMain::UIFormId id, std::string_view path);

    GameMain::GameSettingData& Data() const;
    // Replaces the rows of a shipped table with text rows ("\t<id>\t<remark>\t<fields...>" lines).
    template <class TRow>
    void ReplaceRows(std::string_view rows) {
        Tables().CreateDataTable<TRow>().ParseData("Test.txt", PinfallTest::AsBytes(rows));
    }
    // The desktop back-end's lines of that analytics event, as logged ("EventName:<name>, ...").
    std::vector<std::string> EventLines(std::string_view eventName) const;

    // Set before Start: rewarded videos pay out only when the test delivers the host's reward message.
    bool m_HoldRewards = false;
    PinfallTest::LogCapture m_Log;  // before the game, so that nothing it logs is missed
    FrameworkTest::TempDirectory m_Directory;
    Engine::Input m_Input;
    std::unique_ptr<GameMain::GameApplication> m_Game;
    std::unique_ptr<GameMain::GameUI> m_UI;
    std::unique_ptr<Engine::TweenManager> m_Tweens;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    std::unique_ptr<Engine::WindowDriver> m_Window;

private:
    GameMain::BaseForm* Find(GameMain::UIFormId id) const;
    Framework::DataTableManager& Tables() const;
    double m_TapTime = 0;
};

}  // namespace ResultsTest
