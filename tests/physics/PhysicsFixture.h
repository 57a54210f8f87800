// A world with physics and no gravity, objects made in one line, and a component that writes down every
// contact it is told about.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace PhysicsTest {

using namespace Engine;

// Static means no RigidBody at all: Make adds a body only for the other two kinds.
enum class Kind { Dynamic, Kinematic, Static };

inline const char* KindName(Kind k) {
    return k == Kind::Dynamic ? "Dynamic" : k == Kind::Kinematic ? "Kinematic" : "Static";
}

// Writes "enter Other", "exit Other", "hit Other", "part Other" for triggers and collisions.
struct ContactLog : Component {
    std::vector<std::string> Events;
    std::vector<Collision> Collisions;

    void OnTriggerEnter(Collider& other) override { Events.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { Events.push_back("exit " + other.Owner().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        Events.push_back("hit " + c.OtherCollider->Owner().Name());
        Collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        Events.push_back("part " + c.OtherCollider->Owner().Name());
    }
    // Counts exact matches of the whole text, so "enter Beam" is not found in "enter Beam2".
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : Events) n += e == event;
        return n;
    }
};

inline PhysicsSettings TestSettings() {
    PhysicsSettings s;
    s.Gravity = {0, 0};
    const char* names[] = {"Default", "Trigger", "OnlyPhysics", "Wall", "Bolt", "Hard", "Stone", "Coin"};
    // The place in the array is the layer's number: Trigger is 1 and Wall is 3. Tests pass such
    // numbers straight to SetLayer, so changing the order would change what they test.
    for (int i = 0; i < 8; ++i) s.LayerNames[static_cast<size_t>(i)] = names[i];
    s.SetLayersIgnore(2, 1, true);  // OnlyPhysics - Trigger
    return s;
}

struct PhysicsFixture : testing::Test {
    World world;
    // Declared after world because it is built from it; members go in reverse order, so physics is
    // destroyed first.
    PhysicsWorld physics{world, TestSettings()};

    // Runs before the members are destroyed, so the objects leave while both the world and its
    // physics still exist.
    ~PhysicsFixture() override { world.Clear(); }

    // The position is in world space even below a parent: RaycastTest puts Wall at 4 under a body
    // at 4 and still expects it in front of Far at 6.
    SceneObject& Make(const std::string& name, Vec2 at, Kind kind = Kind::Static,
                      Transform* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.GetTransform().SetPosition(Vec3(at, 0));
        if (kind != Kind::Static) o.AddComponent<RigidBody>().SetIsKinematic(kind == Kind::Kinematic);
        return o;
    }
    static BoxCollider& Box(SceneObject& o, Vec2 size = {1, 1}, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    static CircleCollider& Circle(SceneObject& o, float radius = 0.5f, bool trigger = false) {
        auto& circle = o.AddComponent<CircleCollider>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(trigger);
        return circle;
    }
    static void MoveTo(SceneObject& o, Vec2 at) { o.GetTransform().SetPosition(Vec3(at, 0)); }
    // Runs fixed steps alone. A test that destroys objects calls LateUpdateAndSweep itself, and
    // one that needs whole frames calls World::Frame.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.FixedStep();
    }
};

}  // namespace PhysicsTest
