// The flow of a chapter through the real forms, in the desktop host run headless with the autoplay: the
// menu's Play starts the newest level, a level won by its hint goes on to the next through the success
// form, and a level lost by its wrong move is played again through the fail form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "app/GameHost.h"
#include "datatables/TableTestSupport.h"
#include "engine/ui/UILayout.h"
#include "framework_support/TempDirectory.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/IFormService.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/ui/BaseForm.h"
#include "game/ui/UIExtension.h"

namespace {

using GameMain::GameEntry;
using GameMain::UIFormId;

// Seconds after which the result forms' buttons take taps.
constexpr double ButtonDelay = 3.2;

class LevelFlowTest : public testing::Test {
protected:
    // The game from its start, the autoplay playing every level by its hint (or by its wrong move).
    void Start(bool wrongMove, std::optional<int> level = std::nullopt) {
        App::AppOptions options;
        options.Headless = true;
        options.Level = level;
        options.Autoplay = true;
        options.WrongMove = wrongMove;
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Directory.Path()),
                                                 nullptr);
    }
    bool RunUntil(const std::function<bool()>& done, long frames = 1200) {
        return m_Host->RunHeadlessUntil(done, frames);
    }
    void RunSeconds(double seconds) {
        const double until = Now() + seconds;
        RunUntil([&] { return Now() >= until; }, 100000);
    }
    double Now() { return m_Host->Game().World().GetTime().GameTime; }
    static bool Has(UIFormId form) { return GameEntry::UI()->HasUIForm(form); }
    // The level procedure runs on that level's scene.
    bool Playing(std::string_view levelRoot) {
        return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>() &&
               m_Host->Game().World().FindRoot(levelRoot);
    }
    static GameMain::GameSettingData& Data() { return *GameEntry::GameSetting()->Data(); }

    // A tap on the centre of that part of the open form, through the host's input.
    void Tap(UIFormId form, std::string_view path) {
        GameMain::BaseForm* open = GameMain::UIExtension::GetUIForm(m_Host->UI().Manager(), form);
        ASSERT_NE(open, nullptr);
        Engine::Transform* part = open->Owner().GetTransform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        const Engine::Vec2 screen = m_Host->UI().System().ScreenSize();
        const std::optional<Engine::UIFrame> frame = Engine::UILayout::Resolve(part->Owner(), screen);
        ASSERT_TRUE(frame);
        const Engine::Vec3 centre = frame->ToScreen.TransformPoint(Engine::Vec3(frame->Local.Center(), 0));
        for (auto type : {Engine::PlatformEventType::PointerDown, Engine::PlatformEventType::PointerUp})
            m_Host->Input().HandleEvent(
                Engine::PlatformEvent::Pointer(type, {centre.x, centre.y}, screen, Now()));
    }

    PinfallTest::LogCapture m_Log;
    FrameworkTest::TempDirectory m_Directory;
    std::unique_ptr<App::GameHost> m_Host;
};

TEST_F(LevelFlowTest, PlayStartsLevelOneAndAWinGoesOnToTheNextLevel) {
    Start(false);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Main); }));
    RunSeconds(1.5);  // the menu's entrance
    Tap(UIFormId::Main, "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return Playing("Level1"); })) << m_Log.Text();
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Success); })) << "won by its hint";
    RunSeconds(ButtonDelay);
    Tap(UIFormId::Success, "Next/NextButton");
    ASSERT_TRUE(RunUntil([&] { return Playing("Level2"); }));
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().FinishedLevel, 1);
    EXPECT_TRUE(RunUntil([] { return Has(UIFormId::Success); })) << "the next level's hint starts as well";
}

TEST_F(LevelFlowTest, ALossPlaysTheLevelAgainFromItsStart) {
    Start(true, 3);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Fail); })) << "lost by its wrong move";
    RunSeconds(ButtonDelay);
    Tap(UIFormId::Fail, "Refuse/RefuseButton");
    ASSERT_TRUE(RunUntil([] { return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureChangeScene>(); }));
    ASSERT_TRUE(RunUntil([&] { return Playing("Level3"); }));
    EXPECT_FALSE(Has(UIFormId::Fail));
    EXPECT_EQ(Data().CurrentLevel, 3);
    EXPECT_EQ(Data().FinishedLevel, 0);
    EXPECT_TRUE(RunUntil([] { return Has(UIFormId::Fail); })) << "the new run is lost the same way";
}

}  // namespace
