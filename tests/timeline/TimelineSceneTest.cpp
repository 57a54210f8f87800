/*
 * Loads a shipped timeline, first as a bare asset and then through a scene whose objects carry
 * three players for it. The scene test has the loader build the objects from JSON with the
 * component types registered by the fixture, reads the players' states and bindings, and then
 * plays past the end to see the last frame held.
 */
#include <gtest/gtest.h>

#include "animator/ShippedAssets.h"
#include "engine/SceneLoader.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/anim/timeline/TimelineComponents.h"
#include "engine/anim/timeline/TimelinePlayer.h"
#include "framework_scene/LogCapture.h"

using namespace Engine;

namespace {

// Switches a player's playing at creation off from its own creation, as a level's cutscene controller does.
struct HoldBack : Component {
    Ref<TimelinePlayer> m_Player;
    void OnCreate() override {
        // An unset reference leaves this without effect. The Controller stands after Victory in
        // the scene, and its switch is still expected to keep Victory from playing.
        if (m_Player) m_Player->SetPlayOnCreate(false);
    }
};

constexpr const char* OpeningPath = "Assets/GameMain/Timelines/Opening.timeline.json";

constexpr const char* Scene = R"({"objects": [
    {"name": "Hero", "children": [{"name": "SkinRoot1", "components": [{"type": "Animator"}]}]},
    {"name": "Chest", "components": [{"type": "Animator",
        "m_Controller": "Assets/GameMain/Animations/Treasure.controller.json"}],
     "children": [{"name": "Base"}, {"name": "Lid"}, {"name": "LidInside"}, {"name": "Glow"}]},
    {"name": "Opening", "components": [{"type": "TimelinePlayer",
        "m_Asset": "Assets/GameMain/Timelines/Opening.timeline.json", "m_WrapMode": "Hold",
        "m_Bindings": [{"Track": "HeroRoot", "Object": "Hero/SkinRoot1"}, {"Track": "Hero", "Object": "Hero"},
                       {"Track": "Treasure", "Object": "Chest"}, {"Track": "Camera", "Object": null}]}]},
    {"name": "Victory", "components": [{"type": "TimelinePlayer",
        "m_Asset": "Assets/GameMain/Timelines/Opening.timeline.json"}]},
    {"name": "Manual", "components": [{"type": "TimelinePlayer",
        "m_Asset": "Assets/GameMain/Timelines/Opening.timeline.json", "m_PlayOnCreate": false}]},
    {"name": "Controller", "components": [{"type": "HoldBack", "m_Player": "Victory"}]}
]})";

class TimelineSceneTest : public testing::Test {
protected:
    // The scene refers to component types by name, so these registrations must come before
    // LoadScene; the field entry lets "m_Player" be filled from the scene too.
    TimelineSceneTest() {
        RegisterAnimatorComponents(types);
        RegisterTimelineComponents(types);
        types.Register<HoldBack>("HoldBack").Field("m_Player", &HoldBack::m_Player);
    }
    // Members go in reverse order, `types` before `world`; clearing here removes the scene's
    // objects while the registry and the assets still exist.
    ~TimelineSceneTest() override { world.Clear(); }

    TimelinePlayer& Player(const char* name) { return *world.Find(name)->GetComponent<TimelinePlayer>(); }

    EngineTest::ShippedAssets assets;
    World world;
    TypeRegistry types;
};

TEST_F(TimelineSceneTest, ShippedTimelineLoadsWithTheClipsItPlaces) {
    auto asset = TimelineAsset::Load(OpeningPath);
    ASSERT_TRUE(asset);
    EXPECT_NEAR(asset->Duration(), 2.8f, 1e-5f);
    // Find gives a signed index; a negative one cast to size_t would become a huge subscript, so
    // it is ruled out before the tracks are read.
    const int hero = asset->Find("HeroRoot");
    ASSERT_GE(hero, 0);
    EXPECT_EQ(asset->Tracks()[static_cast<size_t>(hero)].Kind, TimelineTrackKind::Animation);
    EXPECT_EQ(asset->Tracks()[static_cast<size_t>(hero)].Clips.size(), 2u);
    ASSERT_EQ(asset->Signals().size(), 1u);
    EXPECT_EQ(asset->Signals()[0].Name, "Focus");
}

TEST_F(TimelineSceneTest, SceneFilePlayersPlayOnCreateUnlessSwitchedOffFirst) {
    FrameworkTest::LogCapture log;  // the bare hero model lacks the puppet's limbs
    // The callback has to return a reference but has no Json to give, so it throws; a scene that
    // made the loader call it would meet this exception.
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    loader.LoadScene(Json::parse(Scene), "Level.json", 1);

    TimelinePlayer& opening = Player("Opening");
    EXPECT_EQ(opening.State(), TimelineState::Playing);
    EXPECT_EQ(Player("Victory").State(), TimelineState::Stopped);
    EXPECT_EQ(Player("Manual").State(), TimelineState::Stopped);
    EXPECT_EQ(opening.m_WrapMode, TimelineWrapMode::Hold);
    EXPECT_EQ(opening.GetBinding("HeroRoot"), world.Find("Hero/SkinRoot1")->GetComponent<Animator>());
    EXPECT_EQ(opening.GetBinding("Treasure"), world.Find("Chest")->GetComponent<Animator>());
    EXPECT_EQ(opening.GetBinding("Camera"), nullptr);
    EXPECT_NEAR(world.Find("Hero")->GetTransform().LocalPosition().x, -3, 1e-5f);  // time 0 at once

    // Sixty frames of 0.05 s make 3 s, past the end at 2.8 s; Hold keeps the player playing with
    // its time at 2.8. By then the Hero has gone from x = -3 to 0.
    for (int i = 0; i < 60; ++i) world.Frame(0.05f);
    EXPECT_EQ(opening.State(), TimelineState::Playing);  // held on its last frame
    EXPECT_NEAR(opening.Time(), 2.8, 1e-5);
    EXPECT_NEAR(world.Find("Hero")->GetTransform().LocalPosition().x, 0, 1e-5f);
    // The chest's own controller still runs; the track, evaluated after it, wins.
    EXPECT_TRUE(world.Find("Chest/LidInside")->ActiveSelf());
    EXPECT_FALSE(world.Find("Chest/Lid")->ActiveSelf());
}

}  // namespace
