// How each level of chapter 1 ends when the autoplay plays it headless in the desktop host: won by its
// hint, the hero stands by what he reached; lost by its wrong move, he lies dead in view. Neither end may
// fling him out of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameHost.h"
#include "datatables/TableTestSupport.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneObject.h"
#include "framework_support/TempDirectory.h"
#include "game/characters/RoleElement.h"
#include "game/shell/GameEntry.h"
#include "game/shell/IFormService.h"

namespace {

using GameMain::GameEntry;
using GameMain::UIFormId;

// Half the authored screen, in world units.
constexpr float HalfWidth = 4.5f;
constexpr float HalfHeight = 8;
// How far from what he reached a winning hero may stand.
constexpr float Reach = 1.2f;

struct EndCase {
    int Level;
    const char* Reached;  // the object under the level's root the hero wins at
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "level " << c.Level;
}

class LevelEndTest : public testing::TestWithParam<EndCase> {
protected:
    // Plays the level by the autoplay until its first result form; whether one came.
    bool Play(bool wrongMove) {
        App::AppOptions options;
        options.Headless = true;
        options.Level = GetParam().Level;
        options.Autoplay = true;
        options.WrongMove = wrongMove;
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Directory.Path()),
                                                 nullptr);
        return m_Host->RunHeadlessUntil(
            [] {
                return GameEntry::UI()->HasUIForm(UIFormId::Success) ||
                       GameEntry::UI()->HasUIForm(UIFormId::Fail);
            },
            static_cast<long>(App::AppOptions::UntilResultSeconds / Engine::HeadlessDriver::FrameTime));
    }
    static const GameMain::RoleElement& Hero() { return *GameMain::RoleElement::AllRoles().front(); }
    Engine::Vec3 Reached() {
        const std::string root = "Level" + std::to_string(GetParam().Level);
        const Engine::Transform* at =
            m_Host->Game().World().FindRoot(root)->GetTransform().Find(GetParam().Reached);
        return at ? at->Position() : Engine::Vec3{1000, 1000, 0};
    }

    PinfallTest::LogCapture m_Log;
    FrameworkTest::TempDirectory m_Directory;
    std::unique_ptr<App::GameHost> m_Host;
};

TEST_P(LevelEndTest, WonTheHeroStandsByWhatHeReached) {
    ASSERT_TRUE(Play(false));
    ASSERT_TRUE(GameEntry::UI()->HasUIForm(UIFormId::Success));
    const Engine::Vec3 hero = Hero().GetTransform().Position();
    EXPECT_LT(std::fabs(hero.x - Reached().x), Reach) << "the hero at " << hero.x << ", " << hero.y;
    EXPECT_LT(std::fabs(hero.y - Reached().y), Reach) << "the hero at " << hero.x << ", " << hero.y;
    EXPECT_FALSE(Hero().IsDead());
}

TEST_P(LevelEndTest, LostTheHeroLiesDeadInView) {
    ASSERT_TRUE(Play(true));
    ASSERT_TRUE(GameEntry::UI()->HasUIForm(UIFormId::Fail));
    const Engine::Vec3 hero = Hero().GetTransform().Position();
    EXPECT_TRUE(Hero().IsDead());
    EXPECT_LT(std::fabs(hero.x), HalfWidth) << "the hero at " << hero.x << ", " << hero.y;
    EXPECT_LT(std::fabs(hero.y), HalfHeight) << "the hero at " << hero.x << ", " << hero.y;
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, LevelEndTest,
                         testing::Values(EndCase{1, "Goal"}, EndCase{2, "Goal"}, EndCase{3, "Companion"},
                                         EndCase{4, "Goal"}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return "Level" + std::to_string(info.param.Level);
                         });

}  // namespace
