// A small level world for the mechanism and hint tests: physics with the game's layers (and no gravity
// unless asked), tweens, the event bus and the constants table reached through GameEntry, the shipped
// element templates, the scene manager for copies made at run time, and the level camera (its view and
// its pointer path, 60 pixels to a unit) for real taps and drags.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/Subsystem.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "engine/input/PointerGestures.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "game/shell/GameDataTableComponent.h"

namespace MechanismTest {

using namespace Engine;

// One leg of a swipe, in world units: `Moves` even moves of the pointer to `To`, `FramesPerMove` frames
// before each (0: all within one frame, a quick finger; more: a slow one).
struct SwipeLeg {
    Vec2 To;
    int Moves = 4;
    int FramesPerMove = 0;
};

// A press at `From`, its legs one after another, and the release where the last one ends (no legs: a tap).
struct Swipe {
    Vec2 From;
    std::vector<SwipeLeg> Legs;
};

// A row of a table of gestures on one handle: its swipes, how many moves they make and how the handle ends.
template <class End>
struct SwipeCase {
    const char* Name;
    std::vector<Swipe> Swipes;
    int Moves;
    End Ends;
};

template <class End>
void PrintTo(const SwipeCase<End>& c, std::ostream* out) {
    *out << c.Name;
}

// Names the tests of a table of gestures by their rows.
struct SwipeCaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return info.param.Name;
    }
};

class MechanismRig : public testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;
    static constexpr float PixelsPerUnit = 60;

    MechanismRig();
    ~MechanismRig() override;

    // A live copy of "ElementTemplates/<name>" at a world pose; overrides as a level file writes them.
    SceneObject& Spawn(std::string_view name, Vec2 at, float degrees = 0, const Json& overrides = nullptr);
    // A static box with a tag, in the way of things.
    SceneObject& Wall(std::string name, Vec2 at, Vec2 size, std::string tag = "Bolt");
    // Replaces the constants row; BoltMoveSpeed is the column the mechanisms read.
    void SetBoltMoveSpeed(float speed);

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5f)); }
    double Now() const { return world.GetTime().GameTime; }

    // The pointer, in world units: a press and release at a point; a press, `moves` even moves along a
    // line and a release at its end; a swipe leg by leg, the frames between its moves played.
    void Tap(Vec2 at);
    void Drag(Vec2 from, Vec2 to, int moves = 4);
    void Play(const Swipe& swipe);
    // Each swipe, and `pause` seconds after it.
    void Play(const std::vector<Swipe>& swipes, float pause);
    static Vec2 ToScreen(Vec2 worldPoint);
    static Vec2 ToWorld(Vec2 screenPoint);

    World world;
    // Tweens before physics: the physics step moves kinematic bodies to the poses the tweens set.
    TweenManager tweens{world};
    PhysicsWorld physics;
    Framework::EventBus bus;
    Framework::ResourceManager resources;
    Framework::DataTableManager tables{resources, bus};
    TypeRegistry types;
    BehaviourTaskRegistry tasks;
    SceneLoader loader;
    // Reached through GameEntry, for elements that make copies of templates at run time (laser segments).
    Framework::SceneManager scenes{world, types, resources, bus};
    GameMain::GameDataTableComponent* constants = nullptr;
    PhysicsPointerRaycaster* caster = nullptr;
    PointerGestures pointer;

private:
    class BusPump;
    std::unique_ptr<BusPump> m_Pump;
};

}  // namespace MechanismTest
