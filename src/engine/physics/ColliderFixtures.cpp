/*
 * Turns a collider's shapes into Box2D fixtures by running BuildShapes into one of two sinks.
 * CreateSink makes a fixture per shape, while ReshapeSink overwrites the shapes of the fixtures
 * that exist, pairing them by position. Reshape therefore relies on BuildShapes giving its pieces
 * in a steady order, and falls back to Destroy and Create when the pieces no longer match. Both
 * paths end by storing the frame and clearing the dirty flag.
 */
#include "engine/physics/ColliderFixtures.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/Collider.h"

namespace Engine {

namespace {

class CreateSink final : public ShapeSink {
public:
    // Fills `fixtures` (emptied first) in place: a collider switched on again keeps its vector's memory.
    CreateSink(const Collider& collider, b2Body& body, const FixtureOwner& owner, std::vector<b2Fixture*>& fixtures)
        : m_Body(body), m_Fixtures(fixtures) {
        m_Fixtures.clear();
        // Points at a member of the collider, so the address holds for as long as the collider
        // lives; contact callbacks find their way back through it.
        m_Def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
        m_Def.isSensor = collider.IsTrigger();
        m_Def.friction = collider.Friction();
        m_Def.restitution = collider.Bounciness();
        // A contact volume weighs nothing: it must not move the body's centre of mass.
        m_Def.density = collider.IsTrigger() ? 0.0f : collider.Density();
    }
    void Add(const b2Shape& shape) override {
        // CreateFixture clones the shape, so the one passed in may be a temporary of the builder.
        m_Def.shape = &shape;
        m_Fixtures.push_back(m_Body.CreateFixture(&m_Def));
    }

private:
    b2Body& m_Body;
    b2FixtureDef m_Def;
    std::vector<b2Fixture*>& m_Fixtures;
};

// Copies each new shape over the fixture in the same place; stops at the first that does not fit.
class ReshapeSink final : public ShapeSink {
public:
    explicit ReshapeSink(const std::vector<b2Fixture*>& fixtures) : m_Fixtures(fixtures) {}
    void Add(const b2Shape& shape) override {
        // More shapes than fixtures is a misfit too. Once m_Fits is false, the remaining shapes
        // are passed over.
        if (!m_Fits || m_Next >= m_Fixtures.size()) {
            m_Fits = false;
            return;
        }
        b2Shape* target = m_Fixtures[m_Next++]->GetShape();
        // A chain's child count is its vertex count less one, so equal child counts also guarantee
        // that the vertices copied below have room.
        if (target->GetType() != shape.GetType() || target->GetChildCount() != shape.GetChildCount()) {
            m_Fits = false;
            return;
        }
        Copy(shape, *target);
    }
    // Fewer shapes than fixtures also fails: two shapes for three fixtures leave m_Next at 2, and
    // the third fixture would keep a stale shape.
    bool Fits() const { return m_Fits && m_Next == m_Fixtures.size(); }

private:
    static void Copy(const b2Shape& from, b2Shape& to) {
        switch (from.GetType()) {
            case b2Shape::e_circle:
                static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
                break;
            case b2Shape::e_polygon:
                static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
                break;
            case b2Shape::e_edge:
                static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
                break;
            case b2Shape::e_chain: {
                // A chain owns its vertices: copy them into the ones it has (same count, checked above).
                auto& src = static_cast<const b2ChainShape&>(from);
                auto& dst = static_cast<b2ChainShape&>(to);
                std::memcpy(dst.m_vertices, src.m_vertices,
                            sizeof(b2Vec2) * static_cast<size_t>(src.m_count));
                dst.m_prevVertex = src.m_prevVertex;
                dst.m_nextVertex = src.m_nextVertex;
                break;
            }
            default:
                break;
        }
    }

    const std::vector<b2Fixture*>& m_Fixtures;
    std::size_t m_Next = 0;
    bool m_Fits = true;
};

}  // namespace

// The collider must have no live fixtures here, because the sink empties the list without
// destroying what it points at.
void ColliderFixtures::Create(Collider& collider, b2Body& body, const PlaneFrame& frame) {
    CreateSink sink(collider, body, collider.m_FixtureOwner, collider.m_Fixtures);
    ShapeBuilder builder(frame, collider.Offset(), sink);
    collider.BuildShapes(builder);
    collider.m_ShapeFrame = frame;
    collider.m_ShapeDirty = false;
    const auto& fixtures = collider.m_Fixtures;
    // Tells ContactEvents to count contacts per pair. A long capsule counts by its three fixtures,
    // and a chain of several edges by the children of its one fixture.
    collider.m_MultiPart =
        fixtures.size() > 1 || std::any_of(fixtures.begin(), fixtures.end(),
                                           [](b2Fixture* f) { return f->GetShape()->GetChildCount() > 1; });
}

void ColliderFixtures::Reshape(Collider& collider, b2Body& body, const PlaneFrame& frame) {
    ReshapeSink sink(collider.m_Fixtures);
    ShapeBuilder builder(frame, collider.Offset(), sink);
    collider.BuildShapes(builder);
    // A misfit may be found after earlier shapes were already overwritten. That does no harm,
    // since the fallback below destroys all the fixtures. An empty list also goes that way, and
    // Create then records the frame.
    if (sink.Fits() && !collider.m_Fixtures.empty()) {
        // Placing the body where it is refreshes the broad-phase boxes of the changed shapes.
        body.SetTransform(body.GetPosition(), body.GetAngle());
        collider.m_ShapeFrame = frame;
        collider.m_ShapeDirty = false;
        return;
    }
    Destroy(collider);
    Create(collider, body, frame);
}

void ColliderFixtures::Destroy(Collider& collider) {
    // Destroying a fixture ends its touching contacts at once, so EndContact runs inside this loop
    // and can still read the collider through the user data.
    for (b2Fixture* f : collider.m_Fixtures) f->GetBody()->DestroyFixture(f);
    collider.m_Fixtures.clear();
}

}  // namespace Engine
