// The physics world's contact filter and listener: decides which shape pairs meet (layers, the tag rule of
// triggers, rope phases), buffers every contact start and end during the step in a pooled array, and
// delivers them afterwards. Owned by the PhysicsWorld; nothing here changes the Box2D world.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine {

class Collider;
class Rope;

class ContactEvents final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactEvents(const PhysicsSettings& settings) : m_Settings(settings) {
        // Room for a busy step's contact starts and ends, so play does not grow the buffers mid-step.
        m_Events.reserve(ReservedEvents);
        m_Counts.reserve(ReservedPairs);
    }

    // Whether two colliders may meet at all (solid contacts, triggers, the kinematic overlap test).
    static bool Accepts(const PhysicsSettings& settings, const Collider& a, const Collider& b);
    static bool RopeAccepts(const PhysicsSettings& settings, const Rope& rope, const Collider& other);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // A trigger pair found by the physics layer itself (two bodies Box2D leaves alone).
    void PushTrigger(bool enter, Collider& a, Collider& b);
    // Delivers everything buffered, in order. A call made while delivering returns at once: the running
    // delivery also hands out what was added meanwhile.
    void Flush();

private:
    static constexpr std::size_t ReservedEvents = 512, ReservedPairs = 128;

    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind Type;
        Ref<Collider> A, B;
        Ref<SceneObject> BodyA, BodyB;  // the bodies' objects when they differ from the colliders' own
        Vec2 Point, Normal;             // normal from A to B
        Vec2 VelocityA, VelocityB;
    };
    struct PairCount {
        std::uint64_t Key;
        int Count;
    };

    void OnContact(b2Contact* contact, bool begin);
    // Counts fixture contacts of a pair of colliders with several parts; true when the pair as a whole
    // starts (count 0 -> 1) or ends (1 -> 0).
    bool CountPair(const Collider& a, const Collider& b, int delta);
    Event& Push(Kind type, Collider& a, Collider& b);
    void Deliver(const Event& e);

    const PhysicsSettings& m_Settings;
    std::vector<Event> m_Events;
    std::vector<PairCount> m_Counts;  // sorted by Key
    bool m_Flushing = false;
};

}  // namespace Engine
