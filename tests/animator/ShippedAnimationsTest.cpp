/*
 * Loads the animation controllers in the checkout's assets folder through the real AnimationAssets
 * loader, and plays two of them on objects built from inline scene JSON. The fixture installs the
 * file source that the loader reads from and registers the animator's component types, so both are
 * ready before a test body asks for a controller or a scene. Tests that need objects load a scene,
 * step the world by hand and then read the animator or the transforms and active flags its clips
 * have changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "animator/ShippedAssets.h"
#include "engine/SceneLoader.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "framework_scene/LogCapture.h"

using namespace Engine;

namespace {

class ShippedAnimationsTest : public testing::Test {
protected:
    ShippedAnimationsTest() { RegisterAnimatorComponents(types); }
    // The destructor body runs before the members are destroyed. Left to the members alone, types
    // would go first and the world's objects would outlive it.
    ~ShippedAnimationsTest() override { world.Clear(); }

    // Declared first, so it is destroyed last: its destructor takes the source away from
    // AnimationAssets, which must not happen while the world still holds animators.
    EngineTest::ShippedAssets assets;
    World world;
    TypeRegistry types;
};

TEST_F(ShippedAnimationsTest, EveryControllerLoadsWithItsClips) {
    FrameworkTest::LogCapture log;
    int controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             EngineTest::ShippedAssets::Folder("Assets/GameMain/Animations"))) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".controller.json")) continue;
        ++controllers;
        // The loader is given the "Assets/..." name, not the directory entry's path, because
        // ShippedAssets cuts those first seven characters off and puts the checkout's folder in
        // front.
        EXPECT_TRUE(AnimationAssets::LoadController("Assets/GameMain/Animations/" + name)) << name;
    }
    // With no matching file the loop would check nothing and the test would still pass.
    EXPECT_GT(controllers, 0);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ShippedAnimationsTest, ControllersHaveTheStatesTheGameAsksFor) {
    struct Case {
        const char* Controller;
        std::vector<const char*> States;
    };
    const Case cases[] = {
        {"Assets/GameMain/Animations/Hero.controller.json",
         {"Idle", "Run", "Fall", "ClimbUp", "ClimbDown", "Dead", "Fail02", "Victory"}},
        {"Assets/GameMain/Animations/Woman.controller.json", {"Idle", "Run", "Fall", "Dead", "Victory"}},
        {"Assets/GameMain/Animations/Treasure.controller.json", {"Idle", "Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controller);
        auto controller = AnimationAssets::LoadController(c.Controller);
        ASSERT_TRUE(controller);
        // Find gives an index, and a negative one means the controller has no state of that name.
        for (const char* state : c.States) EXPECT_GE(controller->Find(state), 0) << state;
    }
}

// The chest the treasure controller is written for, as a scene file.
constexpr const char* ChestScene = R"({"objects": [
    {"name": "Chest", "components": [{"type": "Animator",
        "m_Controller": "Assets/GameMain/Animations/Treasure.controller.json", "m_UpdateMode": "Physics"}],
     "children": [{"name": "Base"}, {"name": "Lid"}, {"name": "LidInside"}, {"name": "Glow"}]}
]})";

TEST_F(ShippedAnimationsTest, SceneFileAnimatorBindsTheCurvesOfItsObject) {
    FrameworkTest::LogCapture log;
    // There is no JSON this callback could return a reference to, so it throws if the loader calls
    // it.
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    loader.LoadScene(Json::parse(ChestScene), "Chest.json", 1);
    Animator* chest = world.Find("Chest")->GetComponent<Animator>();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->m_UpdateMode, AnimatorUpdateMode::Physics);
    EXPECT_EQ(chest->CurrentStateName(), "Idle");

    // Every clip of every state binds at creation; only the glow's fade misses its renderer here.
    const auto lines = log.Lines();
    // An ASSERT, because the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("renderer of 'Glow'"), std::string::npos) << lines[0];

    chest->Play("Open");
    // Twenty steps of 0.05 s play one second of the state.
    for (int i = 0; i < 20; ++i) world.Frame(0.05f);
    EXPECT_FALSE(world.Find("Chest/Lid")->ActiveSelf());
    EXPECT_TRUE(world.Find("Chest/LidInside")->ActiveSelf());
    EXPECT_TRUE(world.Find("Chest/Glow")->ActiveSelf());
}

}  // namespace

namespace {

// Torches as a level places them: copies of one flickering animator, two of them at one place, and one
// that starts at the clip's beginning.
constexpr const char* TorchScene = R"({"objects": [
    {"name": "A", "position": [-3, 2], "components": [{"type": "Animator", "m_StartAtPlace": true,
        "m_Controller": "Assets/GameMain/Animations/Torch.controller.json"}], "children": [{"name": "Flame"}]},
    {"name": "B", "position": [0, 2], "components": [{"type": "Animator", "m_StartAtPlace": true,
        "m_Controller": "Assets/GameMain/Animations/Torch.controller.json"}], "children": [{"name": "Flame"}]},
    {"name": "C", "position": [0, 2], "components": [{"type": "Animator", "m_StartAtPlace": true,
        "m_Controller": "Assets/GameMain/Animations/Torch.controller.json"}], "children": [{"name": "Flame"}]},
    {"name": "D", "position": [3, 2], "components": [{"type": "Animator",
        "m_Controller": "Assets/GameMain/Animations/Torch.controller.json"}], "children": [{"name": "Flame"}]}
]})";

TEST_F(ShippedAnimationsTest, TorchesStartTheirFlickerWhereTheyStandSoNeighboursAreNotInStep) {
    FrameworkTest::LogCapture log;  // the bare torches lack the glow and core the clip also moves
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    loader.LoadScene(Json::parse(TorchScene), "Torches.json", 1);
    // Read before the first world.Frame, these times are the starting offsets alone.
    auto at = [&](const char* name) { return world.Find(name)->GetComponent<Animator>()->NormalizedTime(); };
    EXPECT_GT(std::fabs(at("A") - at("B")), 0.05f);
    EXPECT_EQ(at("B"), at("C")) << "the same place, the same start: a scene looks alike on every load";
    // D stands at its own place too but does not set m_StartAtPlace, so its start is exactly 0.
    EXPECT_EQ(at("D"), 0);
    world.Frame(0.5f);
    auto flame = [&](const char* name) {
        return world.Find(std::string(name) + "/Flame")->GetTransform().LocalScale();
    };
    EXPECT_NE(flame("A").y, flame("B").y);
    // The scene gives Flame no scale, so a y other than 1 comes from the clip.
    EXPECT_NE(flame("B").y, 1) << "the flame moves";
}

}  // namespace
