// The form layer inside the whole game, headless: the menu opens the main form, a tap on Play goes through
// the real input path to the scene change, which lays its curtain over the menu.
#include <gmock/gmock.h>

#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/input/Input.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework_scene/LogCapture.h"
#include "framework_support/TempDirectory.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameEntry.h"
#include "game/ui/BaseForm.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/GameForms.h"

namespace GameUITest {
namespace {

using GameMain::UIExtension;
using GameMain::UIFormId;

class GameBootTest : public testing::Test {
protected:
    GameBootTest() {
        GameMain::GameApplication::Options options;
        options.Paths = {m_Directory.Path(), m_Directory.Path()};
        m_Game = std::make_unique<GameMain::GameApplication>(options);
        m_UI = std::make_unique<GameMain::GameUI>(*m_Game);
        Engine::RegisterAnimatorComponents(
            m_Game->ComponentTypes());  // the menu's forms, as the host has them
        GameMain::RegisterGameForms(m_Game->ComponentTypes());
        m_UI->AttachInput(m_Input);
        m_Game->Start();
    }
    ~GameBootTest() override {
        m_Game->Shutdown();
        m_UI.reset();
        m_Game.reset();
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) m_Game->World().Frame(1.0f / 60);
        return done();
    }
    std::string Current() const { return m_Game->Procedure().Manager().CurrentName(); }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(m_UI->Manager(), id); }
    void Tap(Engine::Vec2 at) {
        Engine::Vec2 screen = m_UI->System().ScreenSize();
        m_Input.HandleEvent(
            Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerDown, at, screen, 1));
        m_Input.HandleEvent(
            Engine::PlatformEvent::Pointer(Engine::PlatformEventType::PointerUp, at, screen, 1.1));
    }

    FrameworkTest::LogCapture m_Log;  // the game's progress messages stay out of the test output
    FrameworkTest::TempDirectory m_Directory;
    Engine::Input m_Input;
    std::unique_ptr<GameMain::GameApplication> m_Game;
    std::unique_ptr<GameMain::GameUI> m_UI;
};

TEST_F(GameBootTest, PlayOnTheMainFormStartsTheSceneChangeBehindTheCurtain) {
    ASSERT_TRUE(RunUntil([&] { return Has(UIFormId::Main); })) << "the menu opens the main form";
    EXPECT_EQ(GameMain::GameEntry::UI(), &m_UI->Service());
    RunUntil([] { return false; }, 30);  // faded in

    // The Play button is centred 400 canvas units above the bottom; one pixel a unit on the default screen.
    Tap({540, 400});
    ASSERT_TRUE(RunUntil([&] { return Has(UIFormId::SceneWait); }, 60)) << "Play starts the scene change";
    EXPECT_EQ(Current(), "GameMain::ProcedureChangeScene");
    GameMain::BaseForm* curtain = UIExtension::GetUIForm(m_UI->Manager(), UIFormId::SceneWait, "Top");
    GameMain::BaseForm* menu = UIExtension::GetUIForm(m_UI->Manager(), UIFormId::Main);
    ASSERT_TRUE(curtain && menu);
    EXPECT_GT(curtain->Depth(), menu->Depth()) << "the curtain draws over the menu";
    EXPECT_EQ(m_UI->System().HitTest({540, 400}).Get(),
              &curtain->Owner().GetTransform().Find("Cover")->Owner())
        << "and takes the taps meant for it";
}

}  // namespace
}  // namespace GameUITest
