// The in-game form in the booted game: the level's title, the stages its buttons publish (the hint only
// once the rewarded video pays out) and the developer's skip button that follows the debugger window.
#include "forms_menu/MenuRig.h"
#include "framework/event/EventBus.h"
#include "game/shell/DebuggerService.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/ui/forms/GameForm.h"

namespace FormsMenuTest {
namespace {

using GameMain::GameForm;
using GameMain::GameStage;
using GameMain::UIFormId;

// Keeps the stage events that reach the fixture's handler in order of arrival, so a test can check
// how many came as well as which stage and sender each one had.
struct StageRecorder {
    struct Heard {
        GameStage Stage;
        // Compared by address only and never dereferenced; the test that reads it does so before
        // it closes the form.
        const Engine::Object* Sender;
    };
    // Arguments of another type fail the cast and are ignored.
    void On(Framework::EventSender sender, const Framework::EventArgs& e) {
        if (const auto* stage = dynamic_cast<const GameMain::GameStageEventArgs*>(&e))
            Heard.push_back({stage->GameStage(), sender});
    }
    // The member has the same name as the nested type and hides it, so the element type has to be
    // spelled with struct.
    std::vector<struct Heard> Heard;
};

class GameFormTest : public MenuRig {
protected:
    // Subscribes after the boot, so no stage published on the way to the menu counts as a tap's
    // result.
    GameFormTest() {
        BootToMenu();
        GameMain::GameEntry::Event()->Subscribe(GameMain::GameStageEventArgs::EventId(), Handler());
    }
    // Runs before the rig's destructor shuts the game down, so the bus is still there and drops
    // the handler before m_Stages is destroyed.
    ~GameFormTest() override {
        GameMain::GameEntry::Event()->Unsubscribe(GameMain::GameStageEventArgs::EventId(), Handler());
    }
    // Built anew on each call; unsubscribing relies on the same method and object giving a
    // matching handler.
    Framework::EventHandler Handler() { return Framework::EventHandler::Bind<&StageRecorder::On>(&m_Stages); }
    // The level is set before the form opens, so the form finds it there from the start. Gives
    // null if the form doesn't appear within RunUntil's 600 frames.
    GameForm* OpenGame(int level) {
        Data().CurrentLevel = level;
        return Open<GameForm>(UIFormId::Game);
    }
    std::vector<std::string> AdReports() const {
        std::vector<std::string> reports;
        for (const std::string& line : m_Log.Lines())
            if (line.find("zk_ad_show") != std::string::npos) reports.push_back(line);
        return reports;
    }

    StageRecorder m_Stages;
};

TEST_F(GameFormTest, TitleNamesTheCurrentLevel) {
    // One digit and two: the expected titles are 第1关 and 第12关.
    for (int level : {1, 12}) {
        GameForm* form = OpenGame(level);
        ASSERT_TRUE(form);
        EXPECT_EQ(Find(*form, "LevelPlate/LevelText")->GetComponent<Engine::Text>()->GetText(),
                  "第" + std::to_string(level) + "关");
        form->Close(true);
    }
}

TEST_F(GameFormTest, ButtonsPublishTheirStages) {
    GameMain::GameEntry::Debugger()->SetActiveWindow(true);  // so the skip button can be tapped
    struct Case {
        const char* Button;
        GameStage Stage;
        bool SentByForm;
    };
    // Restart and Tip must carry the form as sender, while Menu and TestNext must carry none.
    for (const Case& c :
         {Case{"RestartButton", GameStage::ReStart, true}, Case{"MenuButton", GameStage::Menu, false},
          Case{"TestNextButton", GameStage::NextLevel, false}, Case{"TipButton", GameStage::Tip, true}}) {
        // Emptied each round, so the count of one below belongs to this button alone.
        m_Stages.Heard.clear();
        // Each opening changes the scene once, so each button gets a form of its own.
        GameForm* form = OpenGame(3);
        ASSERT_TRUE(form);
        Tap(*Find(*form, c.Button));
        Frame();
        ASSERT_EQ(m_Stages.Heard.size(), 1u) << c.Button;
        EXPECT_EQ(m_Stages.Heard[0].Stage, c.Stage) << c.Button;
        // Checked while the form is still open, as the recorded sender is a bare pointer to it.
        EXPECT_EQ(m_Stages.Heard[0].Sender, c.SentByForm ? form : nullptr) << c.Button;
        EXPECT_TRUE(Has(UIFormId::Game)) << "the form leaves closing to the level procedure";
        form->Close(true);
        Frame();
    }
    // The desktop platform pays the video out at once: asked for, then rewarded.
    EXPECT_THAT(AdReports(),
                testing::ElementsAre(
                    testing::HasSubstr(
                        "zk_ad_show, level_id_new:3, ad_type:rewarded, ad_pos:tip, ad_success_new:false, "),
                    testing::HasSubstr(
                        "zk_ad_show, level_id_new:3, ad_type:rewarded, ad_pos:tip, ad_success_new:true, ")));
}

TEST_F(GameFormTest, FastTapsChangeTheSceneOnceUntilTheFormOpensAgain) {
    GameForm* form = OpenGame(2);
    ASSERT_TRUE(form);
    // The same button twice, then two others, each with a frame of its own: a single recorded
    // stage shows that the block covers the whole form, not one button or one frame.
    for (const char* button : {"RestartButton", "RestartButton", "TipButton", "MenuButton"}) {
        Tap(*Find(*form, button));
        Frame();
    }
    ASSERT_EQ(m_Stages.Heard.size(), 1u) << "the first tap took the way";
    EXPECT_EQ(m_Stages.Heard[0].Stage, GameStage::ReStart);
    form->Close(true);
    Frame();
    form = OpenGame(2);
    Tap(*Find(*form, "MenuButton"));
    Frame();
    // The recorder isn't cleared here: the restart from the first opening is still entry 0, so the
    // new tap is entry 1.
    ASSERT_EQ(m_Stages.Heard.size(), 2u) << "a new opening takes taps again";
    EXPECT_EQ(m_Stages.Heard[1].Stage, GameStage::Menu);
}

TEST_F(GameFormTest, TheSkipButtonShowsOnlyWhileTheDebuggerWindowIsOpen) {
    GameForm* form = OpenGame(1);
    ASSERT_TRUE(form);
    Engine::SceneObject& skip = *Find(*form, "TestNextButton");
    EXPECT_FALSE(skip.ActiveSelf()) << "hidden in a normal run";
    // Tap presses the place where the button lies, not the object itself, so this also shows that
    // nothing else there publishes a stage.
    Tap(skip);
    Frame();
    EXPECT_TRUE(m_Stages.Heard.empty()) << "a hidden button takes no tap";

    GameMain::GameEntry::Debugger()->SetActiveWindow(true);
    // The button is compared after one frame, so it has to follow the window within that frame.
    Frame();
    EXPECT_TRUE(skip.ActiveSelf());
    GameMain::GameEntry::Debugger()->SetActiveWindow(false);
    Frame();
    EXPECT_FALSE(skip.ActiveSelf());
}

TEST_F(GameFormTest, TapsBesideItsButtonsReachTheLevel) {
    // The main form is still open from the boot and could answer the hit tests below in the game
    // form's place.
    Form<GameMain::BaseForm>(UIFormId::Main)->Close(true);
    GameForm* form = OpenGame(1);
    ASSERT_TRUE(form);
    const Engine::Vec2 screen = m_UI->System().ScreenSize();
    for (Engine::Vec2 at :
         {Engine::Vec2{screen.x / 2, screen.y / 2}, Engine::Vec2{screen.x / 4, screen.y / 5}})
        EXPECT_FALSE(m_UI->System().HitTest(at)) << "the level's at " << at.x << ", " << at.y;
    // Maps the button's local origin to the screen, whereas Tap uses the centre of its rectangle;
    // the check needs that origin to lie on the button.
    const Engine::Vec3 restart =
        Engine::UILayout::Resolve(*Find(*form, "RestartButton"), screen)->ToScreen.TransformPoint({});
    EXPECT_TRUE(m_UI->System().HitTest({restart.x, restart.y})) << "while its buttons catch their taps";
}

}  // namespace
}  // namespace FormsMenuTest
