/*
 * Boots the whole game shell and follows its procedures from launch through the menu and the scene
 * change into a level, and back again. The tests steer it with a start level, a stored record or
 * published events, run frames until a named procedure is current, and then judge by the captured
 * log, the list of visited procedures and the game's own state. A stored record has to be written
 * before Boot, and a published event needs further frames to take effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Ref.h"
#include "framework/datanode/DataNode.h"
#include "framework/scene/SceneManager.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/GoToLevelEventArgs.h"
#include "game/shell/ProcedurePreload.h"
#include "shell/ShellRig.h"

namespace {

using GameMain::GameEntry;
using GameMain::GameStage;
using GameMain::GameStageEventArgs;
using GameMain::GoToLevelEventArgs;
using ShellTest::Count;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* LoadLevel1 = "info: 加载场景：Assets/GameMain/Scenes/Levels/Level1.json";
constexpr const char* UnloadLevel1 = "info: 卸载场景：Assets/GameMain/Scenes/Levels/Level1.json";
// Ends with the line break, so the event may carry no property beyond these two.
constexpr const char* NewestStart = "info: EventName:zk_level_start, level_id_new:1, start_type:normal, \n";

class ProcedureWalkTest : public ShellTest::ShellRig {
protected:
    // Boots with --level 1 and plays until the level procedure runs on the loaded level scene.
    void PlayLevel1() {
        // A failed ASSERT here only leaves this helper; the calling test is marked as failed but
        // carries on.
        Boot(1);
        ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
        ASSERT_TRUE(LevelSceneIsLoaded());
    }
};

TEST_F(ProcedureWalkTest, StartLevelWalksFromLaunchToTheLevelScene) {
    PlayLevel1();
    EXPECT_THAT(m_Walk, ElementsAre("GameMain::ProcedureLaunch", "GameMain::ProcedurePreload",
                                    "GameMain::ProcedureMenu", "GameMain::ProcedureChangeScene",
                                    "GameMain::ProcedureGame"));
    const std::string log = m_Log.Text();
    EXPECT_THAT(log, HasSubstr("info: Init resources complete."));
    size_t previous = 0;
    for (std::string_view name : GameMain::ProcedurePreload::DataTableNames) {
        const std::string line =
            "info: Load data table 'Assets/GameMain/DataTables/" + std::string(name) + ".txt' OK.";
        // Each table's line must stand later in the log than the one before; the first must lie
        // beyond position 0, which holds because other lines precede it.
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, previous) << "tables report in the order asked: " << name;
        previous = at;
    }
    // The loop above only proves that the listed tables are there; the total also rules out a
    // table loaded twice or one not asked for.
    EXPECT_EQ(Count(log, "' OK."), 13);
    EXPECT_EQ(Count(log, LoadLevel1), 1);
    EXPECT_EQ(Count(log, "卸载场景"), 0);
    EXPECT_NE(m_Game->World().FindRoot("Level1"), nullptr);
    EXPECT_EQ(Data().CurrentLevel, 1);
    ASSERT_NE(GameEntry::GameDataTable()->DRConstant(), nullptr);
    EXPECT_EQ(GameEntry::GameDataTable()->DRConstant()->Id(), 1);
    EXPECT_TRUE(GameEntry::DataNode()->Get("Game.NeedPlayMainFormAnimation", false));
    EXPECT_THAT(log, Not(HasSubstr("error")));
}

TEST_F(ProcedureWalkTest, TheNewestLevelIsReportedOnceBeforeTheSceneChange) {
    PlayLevel1();
    const std::string log = m_Log.Text();
    EXPECT_EQ(Count(log, "zk_level_start"), 1);
    EXPECT_EQ(Count(log, NewestStart), 1);
    EXPECT_LT(log.find(NewestStart), log.find(LoadLevel1));
}

TEST_F(ProcedureWalkTest, AReplayIsNotReported) {
    // With level 3 already finished, level 1 is no longer the newest one, so starting it is a
    // replay.
    StoreRecord(3);
    PlayLevel1();
    EXPECT_EQ(Data().FinishedLevel, 3);
    EXPECT_EQ(Count(m_Log.Text(), "zk_level_start"), 0);
}

TEST_F(ProcedureWalkTest, MenuWaitsForItsLevelRequest) {
    Boot(std::nullopt);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    // Enough frames for the menu to move on by itself if it did not wait for the event.
    RunFrames(120);
    EXPECT_EQ(Current(), "GameMain::ProcedureMenu");
    Publish(GoToLevelEventArgs::Create(1));
    EXPECT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
}

TEST_F(ProcedureWalkTest, TheMenuUnloadsTheLevelAndTheNextChangeOnlyLoads) {
    PlayLevel1();
    Publish(GameStageEventArgs::Create(GameStage::Menu));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_TRUE(RunUntil([&] { return m_Game->World().FindRoot("Level1") == nullptr; }));
    // The root object may vanish before the scene manager has finished unloading, so both are
    // awaited before the level is requested again.
    EXPECT_TRUE(RunUntil([&] { return !GameEntry::Scene()->SceneIsUnloading(ShellTest::Level1Scene); }));
    Publish(GoToLevelEventArgs::Create(1));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    EXPECT_TRUE(LevelSceneIsLoaded());
    // This log line belongs to a scene change that finds a level still loaded; here the menu has
    // already removed it, leaving two loads and no such line.
    EXPECT_EQ(Count(m_Log.Text(), UnloadLevel1), 0);
    EXPECT_EQ(Count(m_Log.Text(), LoadLevel1), 2);
}

TEST_F(ProcedureWalkTest, RestartUnloadsTheSceneAndLoadsItAgainOnceItIsGone) {
    PlayLevel1();
    // A Ref tells whether this very object still lives. It must be empty after the restart, while
    // FindRoot finds the newly loaded object of the same name.
    Engine::Ref<Engine::SceneObject> first = m_Game->World().FindRoot("Level1");
    Publish(GameStageEventArgs::Create(GameStage::ReStart));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    const std::string log = m_Log.Text();
    ASSERT_EQ(Count(log, UnloadLevel1), 1);
    // The log holds two loads, so rfind picks the second; the unload must come before it.
    EXPECT_LT(log.find(UnloadLevel1), log.rfind(LoadLevel1));
    EXPECT_THAT(log, Not(HasSubstr("warning")));
    EXPECT_FALSE(first);
    EXPECT_NE(m_Game->World().FindRoot("Level1"), nullptr);
    EXPECT_TRUE(GameEntry::DataNode()->Get("Game.CurrentLevelIsRestart", false));
}

// The scene file of a level, as the level table names it.
std::string LevelScene(int level) {
    return "Assets/GameMain/Scenes/Levels/Level" + std::to_string(level) + ".json";
}

TEST_F(ProcedureWalkTest, ALevelWithoutASceneLeadsBackToTheMenu) {
    // The last level with a scene, followed in the level table by one whose scene is not made yet.
    int last = 1;
    // substr(7) drops the leading "Assets/", because the source directory macro already stands for
    // that folder. With scenes for levels 1 to 5, the loop stops at last = 5, as Level6.json is
    // missing.
    while (std::filesystem::exists(std::string(PINFALL_SOURCE_ASSET_DIR "/") + LevelScene(last + 1).substr(7)))
        ++last;
    if (last >= 24) GTEST_SKIP() << "every level of the table has its scene";
    Boot(last);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    Publish(GameStageEventArgs::Create(GameStage::NextLevel));
    // The scene change has to be seen first; only then does arriving in the menu show that the
    // failed load led there.
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_THAT(m_Log.Text(), HasSubstr("Level" + std::to_string(last + 1) + ".json"));
    EXPECT_FALSE(GameEntry::Scene()->SceneIsLoaded(LevelScene(last)));
    // The failed change must leave the menu able to take a new request.
    Publish(GoToLevelEventArgs::Create(1));
    EXPECT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
}

TEST_F(ProcedureWalkTest, ALevelOutsideTheTableIsNotReportedAndLeadsBackToTheMenu) {
    // With 24 levels finished, 25 would count as the newest level, so only its absence from the
    // table keeps it from being reported.
    StoreRecord(24);
    Boot(25);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureChangeScene"));
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_THAT(m_Log.Text(), HasSubstr("error: Can not find level 25 in the level table."));
    EXPECT_EQ(Count(m_Log.Text(), "zk_level_start"), 0);
}

TEST_F(ProcedureWalkTest, QuittingStoresTheRecord) {
    PlayLevel1();
    Data().Coin = 77;
    m_Game->OnApplicationQuit();
    // The game is gone before the file is read, so the values can only come from what was stored.
    // The fixture's later EndGame finds no game and returns.
    EndGame();
    Framework::SettingStore store;
    store.Open(m_Directory.Path() / Framework::SettingStore::FileName);
    EXPECT_THAT(store.Get("Setting.GameData", ""), HasSubstr("\"CurrentLevel\":1"));
    EXPECT_THAT(store.Get("Setting.GameData", ""), HasSubstr("\"Coin\":77"));
}

TEST_F(ProcedureWalkTest, ARecordBeyondTheTablesIsFittedIntoThemOnceTheyLoad) {
    // The largest int, far beyond the 24 levels of the table; it is cut to 24 by the time the menu
    // is reached.
    StoreRecord(2147483647);
    Boot(std::nullopt);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureMenu"));
    EXPECT_EQ(Data().FinishedLevel, 24);
    EXPECT_THAT(m_Log.Text(),
                HasSubstr("warning: Saved game data repaired: 'FinishedLevel' was 2147483647, it is 24."));
}

}  // namespace
