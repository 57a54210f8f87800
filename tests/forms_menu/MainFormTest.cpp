// The main menu in the booted game: Play picks the level to start, the other buttons open their forms and
// the chat link, the entrance animation plays only while the launch flag asks for it, and at rest the menu
// keeps moving; its two switches mute the music and the sound effects, and a failed save is told once.
#include <sqlite3.h>

#include <cmath>

#include "engine/anim/animator/Animator.h"
#include "engine/ui/RectTransform.h"
#include "forms_menu/MenuRig.h"
#include "framework/datanode/DataNode.h"
#include "framework/setting/SettingStore.h"
#include "game/shell/Constant.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/MainForm.h"
#include "game/ui/forms/SoundToggle.h"

namespace FormsMenuTest {
namespace {

using GameMain::MainForm;
using GameMain::UIFormId;

TEST(MainFormPlayLevel, NextUnfinishedLevelElseTheCurrentOrTheLast) {
    struct Case {
        int Finished, Current, Max, Expected;
    };
    const Case cases[] = {
        {0, 0, 24, 1},     // a new game
        {4, 2, 24, 5},     // the newest level, whatever was replayed last
        {23, 23, 24, 24},  // the last level not yet won
        {24, 12, 24, 12},  // all done: replay the current level
        {24, 24, 24, 24},  // all done on the last level: the last level
        {24, 0, 24, 24},   // all done but no level chosen yet: the last level, not level 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainForm::ChoosePlayLevel(c.Finished, c.Current, c.Max), c.Expected)
            << "finished " << c.Finished << ", current " << c.Current;
}

class MainFormTest : public MenuRig {
protected:
    MainForm* Menu() const { return Form<MainForm>(UIFormId::Main); }
    Engine::Animator* Animator() const { return Menu()->Owner().GetComponent<Engine::Animator>(); }
    float LogoScale() const { return Find(*Menu(), "Logo")->GetTransform().LocalScale().x; }
    Framework::DataNode& Node() const { return *GameMain::GameEntry::DataNode(); }
    bool EntrancePlaying() const {
        return Animator()->IsPlaying() && Animator()->CurrentStateName() == MainForm::EntranceState;
    }
};

TEST_F(MainFormTest, PlayOnANewGameStartsLevelOneThroughTheSceneChange) {
    BootToMenu();
    Tap(*Find(*Menu(), "PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return Procedure() == "GameMain::ProcedureChangeScene"; }, 5));
    EXPECT_EQ(Data().CurrentLevel, 1);
    EXPECT_THAT(
        m_Log.Lines(),
        testing::Contains(testing::HasSubstr("EventName:zk_level_start, level_id_new:1, start_type:normal")))
        << "the first start of the newest level is reported";
}

TEST_F(MainFormTest, EntrancePlaysOnTheFirstOpeningAfterLaunchAndNotOnTheWayBackFromALevel) {
    m_Game->Start();
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }));
    EXPECT_TRUE(EntrancePlaying());
    Frame();
    EXPECT_LT(LogoScale(), 1) << "the parts pop in from nothing";
    EXPECT_FALSE(Node().Get<bool>(GameMain::Constant::Game::NeedPlayMainFormAnimation, true))
        << "the menu consumes the launch flag";
    Seconds(1.5f);
    EXPECT_FALSE(EntrancePlaying());
    EXPECT_EQ(Animator()->CurrentStateName(), MainForm::RestState) << "the entrance hands over to the rest";
    EXPECT_FLOAT_EQ(LogoScale(), 1);
    // At rest Play breathes and the clouds drift: nothing on the menu stands frozen.
    auto play = [&] { return Find(*Menu(), "PlayButton")->GetTransform().LocalScale().x; };
    auto cloud = [&] {
        return Find(*Menu(), "CloudLeft")->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    };
    const float breath = play();
    const Engine::Vec2 drift = cloud();
    Seconds(0.7f);
    EXPECT_GT(std::fabs(play() - breath), 0.02f);
    EXPECT_GT(Engine::Vec2::Distance(cloud(), drift), 5);

    // Without a level procedure, a loaded level leads straight back to the menu.
    Tap(*Find(*Menu(), "PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return Procedure() == "GameMain::ProcedureChangeScene"; }, 5));
    ASSERT_TRUE(RunUntil([&] { return Procedure() == "GameMain::ProcedureMenu" && Menu(); }));
    Frame();
    EXPECT_FALSE(EntrancePlaying());
    EXPECT_FLOAT_EQ(LogoScale(), 1);
}

TEST_F(MainFormTest, EntranceFollowsTheFlagAtEachOpening) {
    BootToMenu();
    struct Case {
        const char* Flag;
        bool Plays;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"missing", false}}) {
        Menu()->Close(true);
        const std::string flag = c.Flag;
        if (flag == "missing")
            Node().Remove(GameMain::Constant::Game::NeedPlayMainFormAnimation);
        else
            Node().Set(GameMain::Constant::Game::NeedPlayMainFormAnimation, flag == "true");
        ASSERT_TRUE(Open<MainForm>(UIFormId::Main));
        EXPECT_EQ(EntrancePlaying(), c.Plays) << "flag " << flag;
        if (flag != "missing") {
            EXPECT_FALSE(Node().Get<bool>(GameMain::Constant::Game::NeedPlayMainFormAnimation, true));
        }
        Seconds(1.5f);
    }
}

TEST_F(MainFormTest, AnEntranceCutShortDoesNotFinishWhenTheMenuComesBack) {
    m_Game->Start();
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }));
    Seconds(0.2f);
    ASSERT_TRUE(EntrancePlaying());
    Menu()->Close(true);
    ASSERT_TRUE(Open<MainForm>(UIFormId::Main));
    EXPECT_FALSE(EntrancePlaying());
    EXPECT_FLOAT_EQ(LogoScale(), 1) << "the menu shows at rest at once";
}

TEST_F(MainFormTest, ButtonsOpenTheirFormsAndTheChatLink) {
    BootToMenu();
    struct Case {
        const char* Button;
        const char* Asset;
    };
    for (const Case& c : {Case{"SkinButton", "Assets/GameMain/UI/UIForms/RoleForm.json"},
                          Case{"StoryButton", "Assets/GameMain/UI/UIForms/StoryForm.json"},
                          Case{"ChapterButton", "Assets/GameMain/UI/UIForms/ChapterForm.json"}}) {
        Tap(*Find(*Menu(), c.Button));
        EXPECT_TRUE(m_UI->Manager().IsLoadingUIForm(c.Asset) || m_UI->Manager().HasUIForm(c.Asset))
            << c.Button << " asks for " << c.Asset;
        Seconds(0.1f);
        // The form covers the menu; the next button is tapped on the menu again.
        if (Framework::UIFormLogic* form = m_UI->Manager().GetUIForm(c.Asset))
            m_UI->Manager().CloseUIForm(*form);
        Frame();
    }

    std::vector<std::string> opened;
    Menu()->SetLinkOpener([&](std::string_view address) {
        opened.emplace_back(address);
        return true;
    });
    Tap(*Find(*Menu(), "QQButton"));
    EXPECT_THAT(opened, testing::ElementsAre(std::string(GameMain::Constant::Game::QQGroupURL)));
}

TEST_F(MainFormTest, AFailedSaveIsToldOnTheMenuOnce) {
    m_Game->Start();
    Frame();  // the saved record loads
    {
        // Another program breaks every write of the store.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((m_Directory.Path() / Framework::SettingStore::FileName).c_str(), &other),
                  SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(
                other,
                "CREATE TRIGGER NoWrites BEFORE INSERT ON Settings BEGIN SELECT RAISE(ABORT, 'no'); END",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);
    }
    GameMain::GameEntry::GameSetting()->Save();
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }));
    Engine::SceneObject* notice = Find(*Menu(), "SaveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveSelf());
    GameMain::UIExtension::CloseUIForm(m_UI->Manager(), *Menu());
    Seconds(0.5f);
    ASSERT_NE(Open<MainForm>(UIFormId::Main), nullptr);
    EXPECT_FALSE(Find(*Menu(), "SaveNotice")->ActiveSelf()) << "told once";
}

}  // namespace
}  // namespace FormsMenuTest

namespace FormsMenuTest {
namespace {

TEST_F(MainFormTest, TheSwitchesMuteAndUnmuteTheMusicAndTheSoundEffectsAndTheSettingsKeepThem) {
    GameMain::SoundService sound(m_Game->Sound());
    m_Game->SetSoundService(&sound);
    BootToMenu();
    auto muted = [&](const char* group) { return m_Game->Sound().GetSoundGroup(group)->Mute(); };
    auto stored = [&](const char* group) {
        return GameMain::GameEntry::Setting()->Get<bool>(std::string("Setting.") + group + "Muted", false);
    };
    auto toggle = [&](const char* name) {
        return Find(*Menu(), name)->GetComponent<GameMain::SoundToggle>();
    };
    auto slashed = [&](const char* name) {
        return Find(*Menu(), std::string(name) + "/Slash")->ActiveSelf();
    };
    struct Case {
        const char* Toggle;
        bool Music, Sound, UISound;  // muted after the tap
    } cases[] = {
        {"MusicToggle", true, false, false},
        {"SoundToggle", true, true, true},
        {"MusicToggle", false, true, true},
        {"SoundToggle", false, false, false},
    };
    for (const Case& c : cases) {
        Tap(*Find(*Menu(), c.Toggle));
        EXPECT_EQ(muted("Music"), c.Music) << c.Toggle;
        EXPECT_EQ(muted("Sound"), c.Sound) << c.Toggle;
        EXPECT_EQ(muted("UISound"), c.UISound) << c.Toggle;
        EXPECT_EQ(stored("Music"), c.Music) << c.Toggle;
        EXPECT_EQ(stored("UISound"), c.UISound) << c.Toggle;
        EXPECT_EQ(slashed("MusicToggle"), c.Music) << c.Toggle;
        EXPECT_EQ(slashed("SoundToggle"), c.Sound) << c.Toggle;
    }
    // Muted from elsewhere (an earlier run's settings), the menu shows it when it opens again.
    GameMain::SoundExtension::Mute(m_Game->Sound(), "Music", true);
    Menu()->Close(true);
    ASSERT_TRUE(Open<MainForm>(UIFormId::Main));
    EXPECT_FALSE(toggle("MusicToggle")->IsOn());
    EXPECT_TRUE(slashed("MusicToggle"));
    EXPECT_TRUE(toggle("SoundToggle")->IsOn());
    m_Game->SetSoundService(nullptr);
}

}  // namespace
}  // namespace FormsMenuTest
