/*
 * Boots the game through the shell rig and checks which services GameEntry hands out while it runs
 * and after it has ended.
 */
#include <gtest/gtest.h>

#include "game/platform/PlatformComponent.h"
#include "shell/ShellRig.h"

namespace {

using GameMain::GameEntry;

class GameEntryTest : public ShellTest::ShellRig {};

TEST_F(GameEntryTest, StartCollectsEveryServiceAndShutdownForgetsThem) {
    Boot(std::nullopt);
    // The services have different types, so they are held as untyped pointers; a failure prints
    // the index into this list.
    const void* entries[] = {GameEntry::Base(),        GameEntry::Config(),        GameEntry::DataNode(),
                             GameEntry::DataTable(),   GameEntry::Debugger(),      GameEntry::Download(),
                             GameEntry::Entity(),      GameEntry::Event(),         GameEntry::FileSystem(),
                             GameEntry::Fsm(),         GameEntry::Localization(),  GameEntry::Network(),
                             GameEntry::ObjectPool(),  GameEntry::Procedure(),     GameEntry::Resource(),
                             GameEntry::Scene(),       GameEntry::Setting(),       GameEntry::WebRequest(),
                             GameEntry::GameSetting(), GameEntry::GameDataTable(), GameEntry::Platform()};
    for (size_t i = 0; i < std::size(entries); ++i) EXPECT_NE(entries[i], nullptr) << "entry " << i;
    // No form or sound layer was installed.
    EXPECT_EQ(GameEntry::UI(), nullptr);
    EXPECT_EQ(GameEntry::Sound(), nullptr);
    // GameEntry must hand out the very component that sits on the Platform object, not another
    // instance.
    EXPECT_EQ(m_Game->World().FindRoot("Platform")->GetComponent<GameMain::PlatformComponent>(),
              GameEntry::Platform());

    // After the end the getters must return null and not keep the old pointers.
    EndGame();
    EXPECT_EQ(GameEntry::Event(), nullptr);
    EXPECT_EQ(GameEntry::Procedure(), nullptr);
    EXPECT_EQ(GameEntry::GameSetting(), nullptr);
}

}  // namespace
