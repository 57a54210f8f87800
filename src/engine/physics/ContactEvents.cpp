/*
 * Filters shape pairs for Box2D and turns its contact callbacks into buffered events that
 * components hear of later. BeginContact and EndContact share OnContact, which drops rope and
 * quiet contacts, folds the many contacts of a several-part pair into one start and one end, and
 * stores the rest through Push. PushTrigger adds to the same buffer, so events from both sources
 * keep one common order. Flush walks that buffer, and Deliver tells the receivers on side A before
 * those on side B.
 */
#include "engine/physics/ContactEvents.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"

namespace Engine {

namespace {

// Reverses the cast that put the FixtureOwner's address in the user data. Callers use the result
// without a null check, so every fixture that reaches the filter or listener must carry one.
const FixtureOwner* OwnerOf(const b2Fixture* fixture) {
    return reinterpret_cast<const FixtureOwner*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Only the first argument's trigger flag and wish are looked at, so callers must ask in both
// directions.
bool DropsSameTag(const Collider& trigger, const Collider& other) {
    return trigger.IsTrigger() && trigger.IgnoresSameTag() && trigger.Owner().Tag() == other.Owner().Tag();
}

// Two solids of one tag, one of which asked for quiet: they collide, and nobody hears of it.
bool QuietSolids(const Collider& a, const Collider& b) {
    return (a.IgnoresSameTag() || b.IgnoresSameTag()) && a.Owner().Tag() == b.Owner().Tag();
}

// Every living component of the object, by index: a handler may add components while it runs.
template <class Call>
void ForEachComponent(SceneObject& object, Call&& call) {
    const auto& components = object.Components();
    // The size is read again each round and components are reached by index, because growing the
    // list can invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (!components[i]->IsDestroying()) call(*components[i]);
}

// The collider's object and, when it is another one, its body's object.
template <class Call>
void ForEachReceiver(Collider& self, SceneObject* bodyObject, Call&& call) {
    ForEachComponent(self.Owner(), call);
    if (bodyObject && bodyObject != &self.Owner()) ForEachComponent(*bodyObject, call);
}

// Empty when the collider sits on the body's own object, whose components are already told as the
// collider's.
Ref<SceneObject> OtherBodyObject(const Collider& c) {
    SceneObject& body = c.BodyObject();
    return &body == &c.Owner() ? Ref<SceneObject>() : Ref<SceneObject>(body);
}

}  // namespace

bool ContactEvents::Accepts(const PhysicsSettings& settings, const Collider& a, const Collider& b) {
    if (settings.LayersIgnore(a.Owner().Layer(), b.Owner().Layer())) return false;
    return !DropsSameTag(a, b) && !DropsSameTag(b, a);
}

bool ContactEvents::RopeAccepts(const PhysicsSettings& settings, const Rope& rope, const Collider& other) {
    // A rope particle has nobody to tell about a trigger, and skips shapes of its own phase (its load).
    if (other.IsTrigger()) return false;
    // Phase 0 means no phase, so a rope without one still meets colliders without one.
    if (rope.Phase() != 0 && other.CollisionPhase() == rope.Phase()) return false;
    return !settings.LayersIgnore(rope.Owner().Layer(), other.Owner().Layer());
}

bool ContactEvents::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const FixtureOwner* a = OwnerOf(fixtureA);
    const FixtureOwner* b = OwnerOf(fixtureB);
    // Particles of one rope never meet each other; two different ropes meet unless their layers
    // ignore each other.
    if (a->OwnerRope && b->OwnerRope)
        return a->OwnerRope != b->OwnerRope &&
               !m_Settings.LayersIgnore(a->OwnerRope->Owner().Layer(), b->OwnerRope->Owner().Layer());
    if (a->OwnerRope) return RopeAccepts(m_Settings, *a->OwnerRope, *b->OwnerCollider);
    if (b->OwnerRope) return RopeAccepts(m_Settings, *b->OwnerRope, *a->OwnerCollider);
    return Accepts(m_Settings, *a->OwnerCollider, *b->OwnerCollider);
}

void ContactEvents::BeginContact(b2Contact* contact) {
    OnContact(contact, true);
}

void ContactEvents::EndContact(b2Contact* contact) {
    OnContact(contact, false);
}

// Also runs outside a step, when destroying a fixture ends its contacts. It only records, since
// Box2D is in the middle of its own work and its world must not be changed from here.
void ContactEvents::OnContact(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = OwnerOf(fa)->OwnerCollider;
    Collider* b = OwnerOf(fb)->OwnerCollider;
    if (!a || !b) return;  // rope particles tell nobody
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    if (!sensor && QuietSolids(*a, *b)) return;
    // Comes after the quiet test, so quiet contacts never enter the counts. Pairs of single-part
    // colliders skip the counting, as their one contact is the whole pair.
    if ((a->m_MultiPart || b->m_MultiPart) && !CountPair(*a, *b, begin ? 1 : -1)) return;
    if (sensor) {
        Push(begin ? Kind::TriggerEnter : Kind::TriggerExit, *a, *b);
        return;
    }
    Event& e = Push(begin ? Kind::CollisionEnter : Kind::CollisionExit, *a, *b);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int points = contact->GetManifold()->pointCount;
    // Stands in when the manifold has no points, as when two shapes have just parted, so the
    // velocities below still have a place to be measured.
    b2Vec2 point = fa->GetBody()->GetWorldCenter();
    if (points > 0) {
        point.SetZero();
        for (int i = 0; i < points; ++i) point += manifold.points[i];
        point *= 1.0f / static_cast<float>(points);
        // Box2D's normal runs from fixture A to fixture B, which is the sense Deliver expects.
        e.Normal = FromB2(manifold.normal);
    }
    e.Point = FromB2(point);
    e.VelocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
    e.VelocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
    // Cleared last, because the velocities of an exit are still taken at the point.
    if (!begin) e.Point = e.Normal = {};
}

// If two fixture contacts of a pair begin and then end, the count goes 1, 2, 1, 0: only the first
// begin and the last end return true.
bool ContactEvents::CountPair(const Collider& a, const Collider& b, int delta) {
    std::uint64_t x = a.m_Serial, y = b.m_Serial;
    // The smaller serial goes in the upper half, so serials 7 and 3 give the same key in either
    // order.
    std::uint64_t key = x < y ? (x << 32) | y : (y << 32) | x;
    // Finds the pair by binary search; on a miss, the insert at this same place keeps the array
    // sorted.
    auto it = std::lower_bound(m_Counts.begin(), m_Counts.end(), key,
                               [](const PairCount& p, std::uint64_t k) { return p.Key < k; });
    if (it == m_Counts.end() || it->Key != key) {
        if (delta < 0) return false;  // an end of a pair never counted: nothing to report
        m_Counts.insert(it, PairCount{key, 1});
        return true;
    }
    it->Count += delta;
    if (it->Count > 0) return false;
    m_Counts.erase(it);
    return true;
}

void ContactEvents::PushTrigger(bool enter, Collider& a, Collider& b) {
    Push(enter ? Kind::TriggerEnter : Kind::TriggerExit, a, b);
}

// The returned reference holds only until the next Push, which may move the array. The body
// objects are noted now, because a collider may have left its body by the time of delivery.
ContactEvents::Event& ContactEvents::Push(Kind type, Collider& a, Collider& b) {
    Event& e = m_Events.emplace_back();
    e.Type = type;
    e.A = &a;
    e.B = &b;
    e.BodyA = OtherBodyObject(a);
    e.BodyB = OtherBodyObject(b);
    return e;
}

void ContactEvents::Flush() {
    // A nested call must leave before the guard exists, or its end would clear the buffer under
    // the running delivery.
    if (m_Flushing || m_Events.empty()) return;
    // A handler that throws leaves the rest undelivered, never the buffer stuck.
    struct Guard {
        ContactEvents& Events;
        ~Guard() {
            Events.m_Events.clear();
            Events.m_Flushing = false;
        }
    } guard{*this};
    m_Flushing = true;
    // Handlers may add events (a collider switched off reports its exits): the loop takes them too.
    for (std::size_t i = 0; i < m_Events.size(); ++i) {
        // Taken out of the array first, because a handler that adds events may make it reallocate.
        Event e = std::move(m_Events[i]);
        Deliver(e);
    }
}

void ContactEvents::Deliver(const Event& e) {
    Collider* a = e.A.Get();
    Collider* b = e.B.Get();
    // If either collider is gone by now, neither side is told.
    if (!a || !b) return;
    switch (e.Type) {
        case Kind::TriggerEnter:
            ForEachReceiver(*a, e.BodyA.Get(), [&](Component& c) { c.OnTriggerEnter(*b); });
            ForEachReceiver(*b, e.BodyB.Get(), [&](Component& c) { c.OnTriggerEnter(*a); });
            break;
        case Kind::TriggerExit:
            ForEachReceiver(*a, e.BodyA.Get(), [&](Component& c) { c.OnTriggerExit(*b); });
            ForEachReceiver(*b, e.BodyB.Get(), [&](Component& c) { c.OnTriggerExit(*a); });
            break;
        case Kind::CollisionEnter:
        case Kind::CollisionExit: {
            bool enter = e.Type == Kind::CollisionEnter;
            // Each side gets the normal pointing towards itself. With A below B the stored normal
            // is (0, 1), so A is told (0, -1) and B (0, 1). If B falls at 3 onto a resting A, A
            // hears (0, -3) and B hears (0, 3).
            Collision toA{b, b->AttachedRigidBody(), Vec3(e.Point), Vec3(-e.Normal),
                          Vec3(e.VelocityB - e.VelocityA)};
            Collision toB{a, a->AttachedRigidBody(), Vec3(e.Point), Vec3(e.Normal),
                          Vec3(e.VelocityA - e.VelocityB)};
            ForEachReceiver(*a, e.BodyA.Get(),
                            [&](Component& c) { enter ? c.OnCollisionEnter(toA) : c.OnCollisionExit(toA); });
            ForEachReceiver(*b, e.BodyB.Get(),
                            [&](Component& c) { enter ? c.OnCollisionEnter(toB) : c.OnCollisionExit(toB); });
            break;
        }
    }
}

}  // namespace Engine
