/*
 * Checks the project path that AssetUtility builds from the short name of an asset. Each row of
 * the table pairs a call with the exact text it must return, and one parameterised test runs them
 * all. The rows fix the folder and extension of each kind; for data tables the flag picks the
 * extension, .txt for false and .bytes for true.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/shell/AssetUtility.h"

namespace {

using GameMain::AssetUtility;

struct PathCase {
    const char* Name;
    // Holds the call and not its result, so that it runs inside the test and not while the
    // parameters are set up.
    std::function<std::string()> Make;
    const char* Expected;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.Name;
}

class AssetUtilityTest : public testing::TestWithParam<PathCase> {};

TEST_P(AssetUtilityTest, BuildsThePathOfTheAsset) {
    EXPECT_EQ(GetParam().Make(), GetParam().Expected);
}

// The last argument turns each Name into part of a test name, so names must be unique and without
// spaces or slashes.
INSTANTIATE_TEST_SUITE_P(
    Paths, AssetUtilityTest,
    testing::Values(PathCase{"LevelScene", [] { return AssetUtility::GetLevelSceneAsset("Level12"); },
                             "Assets/GameMain/Scenes/Levels/Level12.json"},
                    PathCase{"Element", [] { return AssetUtility::GetElementAsset("Smoke/Small"); },
                             "Assets/GameMain/ElementTemplates/Smoke/Small.json"},
                    PathCase{"TextTable", [] { return AssetUtility::GetDataTableAsset("Level", false); },
                             "Assets/GameMain/DataTables/Level.txt"},
                    PathCase{"BinaryTable", [] { return AssetUtility::GetDataTableAsset("Level", true); },
                             "Assets/GameMain/DataTables/Level.bytes"},
                    PathCase{"Music", [] { return AssetUtility::GetMusicAsset("Menu"); },
                             "Assets/GameMain/Musics/Menu.mp3"},
                    PathCase{"Sound", [] { return AssetUtility::GetSoundAsset("Pin"); },
                             "Assets/GameMain/Sounds/Pin.wav"},
                    PathCase{"UISound", [] { return AssetUtility::GetUISoundAsset("Click"); },
                             "Assets/GameMain/UI/UISounds/Click.wav"},
                    PathCase{"UIForm", [] { return AssetUtility::GetUIFormAsset("MainForm"); },
                             "Assets/GameMain/UI/UIForms/MainForm.json"},
                    PathCase{"Entity", [] { return AssetUtility::GetEntityAsset("Effect/Smoke"); },
                             "Assets/GameMain/Entities/Effect/Smoke.json"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.Name; });

}  // namespace
