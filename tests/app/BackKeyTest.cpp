// The desktop's back key (Escape) in the desktop host run headless: it reaches the game through the
// platform component and the desktop back-end, and the screen on top answers it. A closable form closes as
// its close button does, a level goes back to the menu, the menu asks whether to quit; nothing happens
// while a screen is still coming, and a player hammering the key moves one screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "app_support/FormTap.h"
#include "datatables/TableTestSupport.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework_support/TempDirectory.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/BaseService.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/IFormService.h"
#include "game/shell/ProcedureMenu.h"
#include "game/ui/BaseForm.h"
#include "game/ui/UIExtension.h"

namespace {

using GameMain::GameEntry;
using GameMain::UIFormId;

class BackKeyTest : public testing::Test {
protected:
    void Start(std::optional<int> level = std::nullopt) {
        App::AppOptions options;
        options.Headless = true;
        options.Level = level;
        options.Frames = 600;  // a run that should stop at once, bounded if it does not
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Directory.Path()),
                                                 nullptr);
    }
    void StartAtMenu() {
        Start();
        ASSERT_TRUE(RunUntil([] { return Settled(UIFormId::Main); }));
        RunSeconds(1.5);  // the menu's entrance
    }
    void StartInLevel() {
        Start(1);
        ASSERT_TRUE(
            RunUntil([] { return InLevel() && Settled(UIFormId::Game) && !Has(UIFormId::SceneWait); }, 3000))
            << m_Log.Text();
        RunSeconds(0.5);
    }

    bool RunUntil(const std::function<bool()>& done, long frames = 1200) {
        return m_Host->RunHeadlessUntil(done, frames);
    }
    void RunFrames(long frames) {
        RunUntil([] { return false; }, frames);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<long>(seconds * 60 + 0.5)); }

    static bool Has(UIFormId form) { return GameEntry::UI()->HasUIForm(form); }
    GameMain::BaseForm* Form(UIFormId form) const {
        return GameMain::UIExtension::GetUIForm(m_Host->UI().Manager(), form);
    }
    static bool Settled(UIFormId form) {
        auto* manager = GameMain::UIExtension::FormManager();
        GameMain::BaseForm* open = manager ? GameMain::UIExtension::GetUIForm(*manager, form) : nullptr;
        return open && open->Settled();
    }
    static bool InLevel() { return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); }
    static bool AtMenu() { return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureMenu>(); }
    void Open(UIFormId form) { GameMain::UIExtension::OpenUIForm(m_Host->UI().Manager(), form); }

    // Escape down for one frame, as the window's event pump hands it in.
    void PressBack() {
        m_Host->Input().HandleEvent(Engine::PlatformEvent::Of(Engine::PlatformEventType::Back));
        RunFrames(1);
        m_Host->Input().BeginFrame();
    }
    // A tap on the centre of that part of the open form, through the host's input.
    void Tap(UIFormId form, std::string_view path) {
        AppTest::TapFormPart(*m_Host, Form(form), path, m_Host->Game().World().GetTime().RealTime);
        RunFrames(1);
    }
    static GameMain::GameSettingData& Data() { return *GameEntry::GameSetting()->Data(); }

    PinfallTest::LogCapture m_Log;
    FrameworkTest::TempDirectory m_Directory;
    std::unique_ptr<App::GameHost> m_Host;
};

TEST_F(BackKeyTest, TheScreenOnTopAnswersTheBackKey) {
    struct Case {
        const char* Name;
        bool Level;                  // in level 1 rather than on the menu
        std::vector<UIFormId> Over;  // opened, and left to settle, before the key
        std::vector<UIFormId> Open;  // open once the key has done its work
        std::vector<UIFormId> Gone;
        bool EndsAtMenu;
    };
    const Case cases[] = {
        {"the menu asks whether to quit", false, {}, {UIFormId::Main, UIFormId::Quit}, {}, true},
        {"the chapter list closes", false, {UIFormId::Chapter}, {UIFormId::Main}, {UIFormId::Chapter}, true},
        {"the skin list closes", false, {UIFormId::Role}, {UIFormId::Main}, {UIFormId::Role}, true},
        {"the story book closes", false, {UIFormId::Story}, {UIFormId::Main}, {UIFormId::Story}, true},
        {"the question closes", false, {UIFormId::Quit}, {UIFormId::Main}, {UIFormId::Quit}, true},
        {"a level goes back to the menu", true, {}, {UIFormId::Main}, {UIFormId::Game}, true},
        // A result form waits for the player's choice: leaving the success form before it has recorded the
        // win would lose it.
        {"a result form stays",
         true,
         {UIFormId::Fail},
         {UIFormId::Game, UIFormId::Fail},
         {UIFormId::Main},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Level)
            StartInLevel();
        else
            StartAtMenu();
        for (UIFormId form : c.Over) {
            Open(form);
            ASSERT_TRUE(RunUntil([&] { return Settled(form); }));
        }
        PressBack();
        for (UIFormId form : c.Over) {
            EXPECT_TRUE(Has(form)) << "fading out, as its close button fades it";
        }
        RunSeconds(1);
        for (UIFormId form : c.Open) EXPECT_TRUE(Has(form)) << static_cast<int>(form);
        for (UIFormId form : c.Gone) EXPECT_FALSE(Has(form)) << static_cast<int>(form);
        EXPECT_EQ(AtMenu(), c.EndsAtMenu);
        EXPECT_FALSE(GameEntry::Base()->QuitRequested());
        m_Host.reset();
    }
}

TEST_F(BackKeyTest, QuittingFromTheQuestionSavesAndEndsTheRun) {
    StartAtMenu();
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Settled(UIFormId::Quit); }));
    Data().Coin = 4321;  // earned since the last save
    Tap(UIFormId::Quit, "Card/QuitButton");
    EXPECT_TRUE(GameEntry::Base()->QuitRequested());
    EXPECT_EQ(m_Host->Run(), 0);
    EXPECT_NE(m_Log.Text().find("Stopped after 0 frames."), std::string::npos) << m_Log.Text();

    m_Host.reset();
    StartAtMenu();
    EXPECT_EQ(Data().Coin, 4321) << "saved on the way out";
}

TEST_F(BackKeyTest, CancellingTheQuestionKeepsTheMenu) {
    StartAtMenu();
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Settled(UIFormId::Quit); }));
    Tap(UIFormId::Quit, "Card/CancelButton");
    RunSeconds(0.5);
    EXPECT_FALSE(Has(UIFormId::Quit));
    EXPECT_TRUE(Settled(UIFormId::Main));
    EXPECT_FALSE(GameEntry::Base()->QuitRequested());
    PressBack();
    EXPECT_TRUE(RunUntil([] { return Settled(UIFormId::Quit); })) << "and asks again on the next press";
}

TEST_F(BackKeyTest, HammeringTheKeyMovesOneScreen) {
    // From a level: back to the menu, and the presses that follow do not go on to ask about quitting.
    StartInLevel();
    for (int i = 0; i < 90; ++i) {
        PressBack();
        RunFrames(1);
    }
    RunSeconds(0.5);
    EXPECT_TRUE(AtMenu());
    EXPECT_TRUE(Settled(UIFormId::Main));
    EXPECT_FALSE(Has(UIFormId::Quit));
    PressBack();
    EXPECT_TRUE(RunUntil([] { return Settled(UIFormId::Quit); })) << "a press after a rest acts";
    m_Host.reset();

    // Through a scene change: presses while the menu gives way to the wipe and the level is loaded do
    // nothing, and the level plays on.
    StartAtMenu();
    Tap(UIFormId::Main, "PlayButton");
    int presses = 0;
    for (; !(InLevel() && !Has(UIFormId::SceneWait)) && presses < 2000; ++presses) {
        PressBack();
        RunFrames(1);
    }
    EXPECT_TRUE(InLevel());
    EXPECT_GT(presses, 10) << "the presses fell on the scene change";
    RunSeconds(1);
    EXPECT_TRUE(InLevel());
    EXPECT_FALSE(Has(UIFormId::Quit));
    EXPECT_FALSE(Has(UIFormId::Main));

    // A form still fading in takes no press; once it has settled it does.
    RunSeconds(0.5);
    m_Host.reset();
    StartAtMenu();
    Open(UIFormId::Chapter);
    PressBack();
    RunSeconds(1);
    EXPECT_TRUE(Has(UIFormId::Chapter));
    PressBack();
    RunSeconds(1);
    EXPECT_FALSE(Has(UIFormId::Chapter));
}

}  // namespace
