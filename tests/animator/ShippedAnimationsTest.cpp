#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/SceneLoader.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "framework_scene/LogCapture.h"

using namespace Engine;

namespace {

// Serves "Assets/GameMain/..." from the checkout's assets folder, as the resource manager does.
class ShippedAnimationsTest : public testing::Test {
protected:
    ShippedAnimationsTest() {
        AnimationAssets::SetSource([this](std::string_view path, std::string& error) -> const Json* {
            auto it = m_Files.find(path);
            if (it != m_Files.end()) return &it->second;
            std::ifstream in(std::string(PINFALL_SOURCE_ASSET_DIR) + "/" + std::string(path.substr(7)));
            if (!in) {
                error = std::string(path) + ": cannot be read";
                return nullptr;
            }
            std::stringstream text;
            text << in.rdbuf();
            return &m_Files.emplace(std::string(path), Json::parse(text.str(), nullptr, true, true))
                        .first->second;
        });
        RegisterAnimatorComponents(types);
    }
    ~ShippedAnimationsTest() override {
        world.Clear();
        AnimationAssets::SetSource(nullptr);
    }

    World world;
    TypeRegistry types;

private:
    std::map<std::string, Json, std::less<>> m_Files;
};

// The puppets the shipped controllers are written for, as a scene file.
constexpr const char* PuppetScene = R"({"objects": [
    {"name": "Root", "components": [{"type": "Animator",
        "m_Controller": "Assets/GameMain/Animations/Hero.controller.json", "m_UpdateMode": "Physics"}],
     "children": [
        {"name": "Body", "children": [{"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}]},
        {"name": "LegL"}, {"name": "LegR"}]},
    {"name": "Chest", "components": [{"type": "Animator",
        "m_Controller": "Assets/GameMain/Animations/Treasure.controller.json"}],
     "children": [{"name": "Base"}, {"name": "Lid"}, {"name": "Glow"}]}
]})";

TEST_F(ShippedAnimationsTest, ControllersHaveTheStatesTheGameAsksFor) {
    struct Case {
        const char* Controller;
        std::vector<const char*> States;
    };
    const Case cases[] = {
        {"Assets/GameMain/Animations/Hero.controller.json",
         {"Idle", "Run", "Fall", "ClimbUp", "ClimbDown", "Dead", "Fail02", "Victory"}},
        {"Assets/GameMain/Animations/Treasure.controller.json", {"Idle", "Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controller);
        auto controller = AnimationAssets::LoadController(c.Controller);
        ASSERT_TRUE(controller);
        for (const char* state : c.States) EXPECT_GE(controller->Find(state), 0) << state;
    }
}

TEST_F(ShippedAnimationsTest, SceneFileAnimatorsBindEveryCurveOfTheirPuppets) {
    FrameworkTest::LogCapture log;
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    loader.LoadScene(Json::parse(PuppetScene), "Puppets.json", 1);
    Animator* hero = world.Find("Root")->GetComponent<Animator>();
    Animator* chest = world.Find("Chest")->GetComponent<Animator>();
    ASSERT_TRUE(hero && chest);
    EXPECT_EQ(hero->m_UpdateMode, AnimatorUpdateMode::Physics);
    EXPECT_EQ(hero->CurrentStateName(), "Idle");

    // Every clip of every state binds at creation; only the glow's fade misses its renderer here.
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("renderer of 'Glow'"), std::string::npos) << lines[0];

    chest->Play("Open");
    world.Frame(1);
    EXPECT_GT(world.Find("Chest/Lid")->GetTransform().LocalRotation().ZAngle(), 100);
}

}  // namespace
