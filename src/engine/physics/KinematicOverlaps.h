// Finds trigger overlaps between two bodies that are not dynamic (a kinematic pin entering a static or
// kinematic shape), which Box2D never pairs, by a broad-phase query and an exact shape test after each
// step, and reports their starts and ends as trigger contacts. Pairs of two static shapes are scenery and
// never report. Owned by the PhysicsWorld.
#pragma once

#include <box2d/b2_world.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Collider;
class ContactEvents;
class RigidBody;
struct PhysicsSettings;

class KinematicOverlaps {
public:
    void Update(const b2World& world, std::span<RigidBody* const> bodies, const PhysicsSettings& settings,
                ContactEvents& events);
    // Ends the pairs of a collider that leaves (or whose body changes kind), reporting their exits.
    void Remove(const Collider& collider, ContactEvents& events);

private:
    struct Pair {
        std::uint32_t SerialA, SerialB;
        Collider* A;
        Collider* B;
        bool operator<(const Pair& o) const {
            return SerialA != o.SerialA ? SerialA < o.SerialA : SerialB < o.SerialB;
        }
        bool operator==(const Pair& o) const { return SerialA == o.SerialA && SerialB == o.SerialB; }
    };
    struct Query;

    void Collect(const b2World& world, Collider& collider, const PhysicsSettings& settings);
    void Report(ContactEvents& events);

    std::vector<Pair> m_Current;  // sorted
    std::vector<Pair> m_Found;
};

}  // namespace Engine
