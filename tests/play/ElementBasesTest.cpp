/*
 * Checks the shared bases of level elements: the registry of handles, the animator wrapper that
 * skips repeated animations, and the helpers that show effect entities from table rows. Each test
 * starts a level through the rig, acts on small subclasses or static helpers, and lets frames pass
 * where the result comes later. Handle order, cross-fade counts and entity ids are the evidence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/Animator.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "game/play/AnimatorElement.h"
#include "game/play/BaseHandleElement.h"
#include "game/play/EffectEntity.h"
#include "game/play/EntityExtension.h"
#include "game/shell/GameStageEventArgs.h"
#include "play/LevelRig.h"

namespace {

using GameMain::GameEntry;

// Adds nothing, so what the tests see is the base class's own behaviour.
class Handle final : public GameMain::BaseHandleElement {};

class Chest final : public GameMain::AnimatorElement {
public:
    GameMain::ElementId ElementId() const override { return GameMain::ElementId::Treasure; }
};

class ElementBasesTest : public PlayTest::LevelRig {
protected:
    void SetUp() override { StartLevel(); }

    std::vector<std::string> HandleNames() const {
        std::vector<std::string> names;
        // Entries can read as empty, so each is tested before its owner's name is taken.
        for (const auto& handle : GameMain::BaseHandleElement::AllHandleElements())
            if (handle) names.push_back(handle->Owner().Name());
        return names;
    }
};

TEST_F(ElementBasesTest, AHandleSwitchedOffAndOnAgainMovesToTheEndOfTheRegistry) {
    auto& a = World().CreateObject("A").AddComponent<Handle>();
    World().CreateObject("B").AddComponent<Handle>();
    EXPECT_THAT(HandleNames(), testing::ElementsAre("A", "B"));
    a.Owner().SetActive(false);
    EXPECT_THAT(HandleNames(), testing::ElementsAre("B"));
    a.Owner().SetActive(true);
    EXPECT_THAT(HandleNames(), testing::ElementsAre("B", "A"));
    World().Destroy(a.Owner());
    // Destroy takes effect with the frame, so the registry is read only after one has run.
    Frames(1);
    EXPECT_THAT(HandleNames(), testing::ElementsAre("B"));
}

TEST_F(ElementBasesTest, PlayAnimationCrossFadesOnlyWhenTheNameChanges) {
    // The source is shared by the whole process, so the test puts an empty one back at its end.
    Engine::AnimationAssets::SetSource([](std::string_view path, std::string& error) {
        return GameEntry::Resource()->LoadJsonNow(path, error);
    });
    Engine::SceneObject& object = World().CreateObject("Chest");
    auto& animator = World().CreateObject("Model", &object.GetTransform()).AddComponent<Engine::Animator>();
    animator.AttachController(
        Engine::AnimationAssets::LoadController("Assets/GameMain/Animations/Treasure.controller.json"));
    auto& chest = object.AddComponent<Chest>();
    chest.m_Animator = &animator;
    // Counting from here leaves out any cross-fade made while the controller was attached.
    const int before = animator.CrossFadeCount();

    chest.PlayAnimation("Open");
    chest.PlayAnimation("Open");
    EXPECT_EQ(animator.CrossFadeCount() - before, 1);
    chest.PlayAnimation("Idle");
    chest.PlayAnimation("Open");
    // Of the four calls, Open, Open, Idle, Open, only the repeated Open is skipped: the comparison
    // is with the last name played, not with all names seen.
    EXPECT_EQ(animator.CrossFadeCount() - before, 3);
    EXPECT_EQ(animator.CurrentStateName(), "Open");

    chest.OnPlayableStart();
    // By now the animator's controller is already null. Storing that over the one put aside would
    // leave OnPlayableEnd with nothing to restore.
    chest.OnPlayableStart();  // a second start must not lose the controller put aside
    EXPECT_EQ(animator.Controller(), nullptr);
    chest.OnPlayableEnd();
    EXPECT_NE(animator.Controller(), nullptr);
    Engine::AnimationAssets::SetSource({});
}

// Serial ids are negative and count down. If the first smoke gets -1, the failed request must use
// up none, so the second gets -2.
TEST_F(ElementBasesTest, ShowEntityUsesTheRowAndSpendsASerialIdOnlyWhenThereIsOne) {
    const std::optional<int> first = GameMain::EntityExtension::ShowSmoke({1, 2, 0});
    ASSERT_TRUE(first);
    EXPECT_LT(*first, 0);
    const std::optional<int> missing = GameMain::EntityExtension::ShowEntity<GameMain::EffectEntity>(
        *GameEntry::Entity(), static_cast<GameMain::EntityId>(99));
    EXPECT_FALSE(missing);
    EXPECT_NE(m_Log.Text().find("DREntity has no 99!"), std::string::npos);
    const std::optional<int> second = GameMain::EntityExtension::ShowSmoke({3, 4, 0});
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first - 1);

    // Showing returns an id before the entity is there, so the test waits for both; the missing
    // row adds no third.
    ASSERT_TRUE(RunUntil([] { return GameEntry::Entity()->EntityCount() == 2; }, 10));
    const Framework::EntityLogic* smoke = GameEntry::Entity()->GetEntity(*second);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->EntityGroupName(), "Effect");
    EXPECT_EQ(smoke->GetTransform().Position(), (Engine::Vec3{3, 4, 0}));
}

TEST_F(ElementBasesTest, SmokeStaysUntilTheLevelIsLeft) {
    GameMain::EntityExtension::ShowSmoke({});
    RunSeconds(3);
    EXPECT_EQ(GameEntry::Entity()->EntityCount(), 1);
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::Menu));
    // The stage change is noted in one frame and the level leaves at the start of the next.
    Frames(2);
    EXPECT_EQ(GameEntry::Entity()->EntityCount(), 0);
}

}  // namespace
