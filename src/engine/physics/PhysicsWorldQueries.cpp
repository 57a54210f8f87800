// The PhysicsWorld's ray casts and point queries.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// An infinite maxDistance is cut to this before the end point is worked out; infinity times a zero
// direction component would give NaN.
constexpr float LongestRay = 1e6f;

// The collider behind a fixture when a query with this mask and trigger rule may see it.
Collider* Visible(const b2Fixture* fixture, std::uint32_t mask, QueryTriggers triggers) {
    Collider* c =
        reinterpret_cast<const FixtureOwner*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
            ->OwnerCollider;
    // Some fixtures have an owner record without a collider, such as a rope's particles, and no
    // query here reports those.
    if (!c || (triggers == QueryTriggers::Ignore && c->IsTrigger())) return nullptr;
    // Layer 3 tests bit 3, value 8. The & 31 keeps the shift inside the 32-bit mask, since a
    // longer shift is undefined.
    return (mask & (1u << (c->Owner().Layer() & 31))) ? c : nullptr;
}

void Fill(RaycastHit& hit, Collider& c, b2Vec2 point, b2Vec2 normal, float distance, float z) {
    hit.Point = Vec3(FromB2(point), z);
    hit.Normal = Vec3(FromB2(normal), 0);
    hit.Distance = distance;
    hit.HitCollider = &c;
    hit.HitTransform = &c.BodyObject().GetTransform();
}

struct ClosestRay final : b2RayCastCallback {
    std::uint32_t Mask;
    QueryTriggers Triggers;
    Collider* Best = nullptr;
    b2Vec2 Point, Normal;
    float Fraction = 1;

    ClosestRay(std::uint32_t mask, QueryTriggers triggers) : Mask(mask), Triggers(triggers) {}
    // Box2D reads the return value as an order: -1 skips this fixture, a fraction shortens the ray
    // to that point. Because each accepted hit shortens the ray, a later report is no farther
    // away, so the last one stored is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* c = Visible(fixture, Mask, Triggers);
        if (!c) return -1;
        Best = c, Point = point, Normal = normal, Fraction = fraction;
        return fraction;  // look no farther than this hit
    }
};

// Keeps the nearest hit of each collider, nearest first, as many as the caller's buffer holds.
struct AllRays final : b2RayCastCallback {
    std::uint32_t Mask;
    QueryTriggers Triggers;
    std::span<RaycastHit> Hits;
    float Length, Z;
    int Count = 0;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* c = Visible(fixture, Mask, Triggers);
        // With no room for results, the first visible hit ends the cast (0), while a fixture the
        // query may not see is passed over (-1).
        if (!c || Hits.empty()) return c ? 0.0f : -1.0f;
        float distance = fraction * Length;
        int at = Count;
        // One collider can own several fixtures, for example a polygon cut into triangles, so look
        // for an entry it already has.
        for (int i = 0; i < Count; ++i)
            if (Hits[static_cast<size_t>(i)].HitCollider == c) at = i;
        if (at < Count) {
            if (Hits[static_cast<size_t>(at)].Distance <= distance) return 1;
        } else if (Count == static_cast<int>(Hits.size())) {
            // Hits stays sorted, so the last entry is the farthest. In a full buffer with
            // distances 2 and 5, a hit at 7 is dropped, while one at 3 overwrites the 5.
            if (Hits.back().Distance <= distance) return 1;
            at = Count - 1;  // the farthest makes room
        } else {
            ++Count;
        }
        Fill(Hits[static_cast<size_t>(at)], *c, point, normal, distance, Z);
        // Slide the new hit down to its place.
        for (int i = at;
             i > 0 && Hits[static_cast<size_t>(i)].Distance < Hits[static_cast<size_t>(i) - 1].Distance; --i)
            std::swap(Hits[static_cast<size_t>(i)], Hits[static_cast<size_t>(i) - 1]);
        // 1 leaves the ray at full length. Fixtures are not reported in order of distance, so
        // shortening it here would lose farther hits that still belong in the buffer.
        return 1;
    }
};

struct PointQuery final : b2QueryCallback {
    b2Vec2 Point;
    std::uint32_t Mask;
    QueryTriggers Triggers;
    std::vector<Collider*>& Found;

    PointQuery(b2Vec2 point, std::uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& found)
        : Point(point), Mask(mask), Triggers(triggers), Found(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = Visible(fixture, Mask, Triggers);
        // The box query compares only bounding boxes, so the exact shape is tested here. The
        // search keeps a collider with several fixtures from being listed twice.
        if (c && fixture->TestPoint(Point) && std::find(Found.begin(), Found.end(), c) == Found.end())
            Found.push_back(c);
        return true;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    // Clearing comes before the early return, so a failed cast never leaves the previous result in
    // a reused hit.
    hit.Clear();
    Vec2 d = direction.XY().Normalized();
    float length = std::min(maxDistance, LongestRay);
    // Written as !(length > 0) so that a NaN length is refused along with zero and negative ones.
    if (d == Vec2{} || !(length > 0)) return false;
    ApplyPending();
    b2Vec2 from = ToB2(origin.XY()), to = ToB2(origin.XY() + d * length);
    ClosestRay ray(layerMask, triggers);
    m_Box2D.RayCast(&ray, from, to);
    // Box2D reports the hit as a fraction of the ray: 0.25 on a ray of length 8 is a distance of
    // 2.
    if (ray.Best) Fill(hit, *ray.Best, ray.Point, ray.Normal, ray.Fraction * length, origin.z);
    RecordRay(FromB2(from), ray.Best ? FromB2(ray.Point) : FromB2(to), ray.Best != nullptr);
    return ray.Best != nullptr;
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                             std::uint32_t layerMask, QueryTriggers triggers) {
    // The whole buffer is cleared, so entries beyond the returned count hold no old hits.
    for (RaycastHit& h : hits) h.Clear();
    Vec2 d = direction.XY().Normalized();
    float length = std::min(maxDistance, LongestRay);
    if (d == Vec2{} || !(length > 0)) return 0;
    ApplyPending();
    b2Vec2 from = ToB2(origin.XY()), to = ToB2(origin.XY() + d * length);
    AllRays ray;
    ray.Mask = layerMask, ray.Triggers = triggers, ray.Hits = hits, ray.Length = length, ray.Z = origin.z;
    m_Box2D.RayCast(&ray, from, to);
    // A count above 0 means the buffer is not empty, so front() is valid, and it is the nearest
    // hit.
    RecordRay(FromB2(from), ray.Count > 0 ? hits.front().Point.XY() : FromB2(to), ray.Count > 0);
    return ray.Count;
}

int PhysicsWorld::OverlapPoint(Vec2 point, std::span<Collider*> out, std::uint32_t layerMask,
                               QueryTriggers triggers) {
    ApplyPending();
    m_Scratch.clear();
    PointQuery query(ToB2(point), layerMask, triggers, m_Scratch);
    // The small margin gives the box some area around the point; it does not widen the result, as
    // TestPoint still uses the exact point.
    b2AABB box{ToB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop),
               ToB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop)};
    m_Box2D.QueryAABB(&query, box);
    // Nearest the camera first; among equals the later made, which is drawn on top.
    std::sort(m_Scratch.begin(), m_Scratch.end(), [](const Collider* a, const Collider* b) {
        // For z 0 with serial 4, z 0 with serial 9 and z -1 with serial 2, the order is serial 2,
        // 9, 4.
        float za = a->GetTransform().Position().z, zb = b->GetTransform().Position().z;
        return za != zb ? za < zb : a->m_Serial > b->m_Serial;
    });
    // Cutting to the buffer's size after sorting means a short buffer gets the frontmost
    // colliders.
    std::size_t count = std::min(out.size(), m_Scratch.size());
    std::copy_n(m_Scratch.begin(), count, out.begin());
    return static_cast<int>(count);
}

void PhysicsWorld::RecordRay(Vec2 from, Vec2 to, bool hit) {
    if (!m_RecordRays) return;
    // m_Rays is a ring: m_RayHead is the next slot to write, and once the ring is full that slot
    // holds the oldest ray.
    m_Rays[static_cast<size_t>(m_RayHead)] = {from, to, hit};
    m_RayHead = (m_RayHead + 1) % MaxDebugRays;
    m_RayCount = std::min(m_RayCount + 1, MaxDebugRays);
}

std::span<const DebugRay> PhysicsWorld::RecentRays() const {
    // The slots come in storage order, which stops being the order of casting once the ring has
    // wrapped.
    return {m_Rays.data(), static_cast<size_t>(m_RayCount)};
}

}  // namespace Engine
