/*
 * Rebuilds the list of touching trigger pairs at each Update and tells starts and ends by
 * comparing it with the list of the time before. Collect queries the broad phase for each shape of
 * the kinematic bodies, Query filters the candidates into m_Found, and Report walks m_Found
 * against m_Current before the two are swapped. m_Current keeps plain collider pointers between
 * updates and Report dereferences them, so a collider must go through Remove before it is
 * destroyed.
 */
#include "engine/physics/KinematicOverlaps.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

// One broad-phase query around one child of one fixture of a kinematic body's collider.
struct KinematicOverlaps::Query {
    const b2BroadPhase& BroadPhase;
    const PhysicsSettings& Settings;
    Collider& Source;
    b2Fixture* Fixture;
    int Child;
    std::vector<Pair>& Found;

    // Returning true tells Box2D to go on with the query; each path does so, because one shape may
    // overlap many others.
    bool QueryCallback(int proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(BroadPhase.GetUserData(proxyId));
        b2Fixture* other = proxy->fixture;
        Collider* c = reinterpret_cast<FixtureOwner*>(other->GetUserData().pointer)->OwnerCollider;
        const b2Body* body = other->GetBody();
        // Box2D itself pairs anything with a dynamic body.
        if (!c || body == Fixture->GetBody() || body->GetType() == b2_dynamicBody) return true;
        if (!Source.IsTrigger() && !c->IsTrigger()) return true;
        if (!ContactEvents::Accepts(Settings, Source, *c)) return true;
        // The broad-phase tree holds enlarged boxes, so a candidate may not touch at all; only the
        // shape test decides.
        if (!b2TestOverlap(Fixture->GetShape(), Child, other->GetShape(), proxy->childIndex,
                           Fixture->GetBody()->GetTransform(), body->GetTransform()))
            return true;
        // The lower serial goes first, so a pair found from either side is the same entry: 7
        // meeting 3 and 3 meeting 7 both give (3, 7).
        bool sourceFirst = Source.m_Serial < c->m_Serial;
        Collider* a = sourceFirst ? &Source : c;
        Collider* b = sourceFirst ? c : &Source;
        Found.push_back({a->m_Serial, b->m_Serial, a, b});
        return true;
    }
};

void KinematicOverlaps::Update(const b2World& world, std::span<RigidBody* const> bodies,
                               const PhysicsSettings& settings, ContactEvents& events) {
    m_Found.clear();
    for (RigidBody* body : bodies) {
        if (!body->IsKinematic()) continue;
        for (Collider* collider : body->m_Colliders) Collect(world, *collider, settings);
    }
    // Two kinematic bodies find each other twice, and colliders with several fixtures or children
    // more often still. Sorting brings the duplicates together for unique and gives Report the
    // order it relies on.
    std::sort(m_Found.begin(), m_Found.end());
    m_Found.erase(std::unique(m_Found.begin(), m_Found.end()), m_Found.end());
    Report(events);
    // Swapping hands the new list on and keeps both buffers for reuse; the old pairs left in
    // m_Found are cleared at the next Update.
    m_Current.swap(m_Found);
}

void KinematicOverlaps::Collect(const b2World& world, Collider& collider, const PhysicsSettings& settings) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (b2Fixture* fixture : collider.m_Fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            Query query{broadPhase, settings, collider, fixture, child, m_Found};
            broadPhase.Query(&query, fixture->GetAABB(child));
        }
    }
}

void KinematicOverlaps::Report(ContactEvents& events) {
    // Both lists are sorted: one walk finds the pairs that ended and those that began.
    auto now = m_Found.begin();
    auto was = m_Current.begin();
    while (now != m_Found.end() || was != m_Current.end()) {
        // Example: was (1,2), (1,5) and now (1,2), (3,4). The equal pair passes silently, (1,5) is
        // smaller than (3,4) and ends, then (3,4) begins.
        if (was == m_Current.end() || (now != m_Found.end() && *now < *was)) {
            events.PushTrigger(true, *now->A, *now->B);
            ++now;
        } else if (now == m_Found.end() || *was < *now) {
            events.PushTrigger(false, *was->A, *was->B);
            ++was;
        } else {
            ++now;
            ++was;
        }
    }
}

// Erasing the pairs here keeps Report from pushing a second exit for them, and erase_if preserves
// the sorted order.
void KinematicOverlaps::Remove(const Collider& collider, ContactEvents& events) {
    std::erase_if(m_Current, [&](const Pair& p) {
        if (p.A != &collider && p.B != &collider) return false;
        events.PushTrigger(false, *p.A, *p.B);
        return true;
    });
}

}  // namespace Engine
