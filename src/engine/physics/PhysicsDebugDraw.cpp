/*
 * Walks the Box2D body list, the ropes and the recorded rays of the physics world and sends them
 * to the sink as segments, polygons and circles in world units. Draw picks the colour and
 * DrawFixture turns each shape's local points into world points. Nothing in the physics world is
 * changed by drawing; only SetEnabled touches it, by switching ray recording.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rope.h"

namespace Engine {

void PhysicsDebugDraw::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    // Recording follows the switch both ways, so the world does not gather rays that nobody draws.
    m_Physics.SetRecordRays(enabled);
}

void PhysicsDebugDraw::Draw(IPhysicsDebugSink& sink) const {
    if (!m_Enabled) return;
    for (const b2Body* body = m_Physics.Box2D().GetBodyList(); body; body = body->GetNext()) {
        // Sleep is looked at only for dynamic bodies; a static or kinematic body keeps its own
        // colour whether awake or not.
        Color kind = body->GetType() == b2_staticBody      ? m_Colors.Static
                     : body->GetType() == b2_kinematicBody ? m_Colors.Kinematic
                     : body->IsAwake()                     ? m_Colors.Dynamic
                                                           : m_Colors.Sleeping;
        // The trigger colour is chosen per fixture and overrides the body's, so one body can show
        // both solid and trigger shapes.
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            DrawFixture(*f, body->GetTransform(), f->IsSensor() ? m_Colors.Trigger : kind, sink);
    }
    for (const Rope* rope : m_Physics.Ropes())
        for (const RopeLink& link : rope->Links())
            if (!link.Torn)
                sink.DrawSegment(rope->ParticlePosition(link.ParticleA),
                                 rope->ParticlePosition(link.ParticleB), m_Colors.Rope);
    for (const DebugRay& ray : m_Physics.RecentRays())
        sink.DrawSegment(ray.From, ray.To, ray.Hit ? m_Colors.RayHit : m_Colors.RayMiss);
}

void PhysicsDebugDraw::DrawFixture(const b2Fixture& fixture, const b2Transform& xf, Color color,
                                   IPhysicsDebugSink& sink) const {
    const b2Shape* shape = fixture.GetShape();
    // Shape vertices are stored in the body's space; b2Mul rotates and then moves them. The
    // transform has no scale, which is why a circle's radius can be passed on unchanged.
    auto world = [&](b2Vec2 p) { return FromB2(b2Mul(xf, p)); };
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            sink.DrawCircle(world(circle->m_p), circle->m_radius, color);
            break;
        }
        case b2Shape::e_polygon: {
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            // Box2D caps a polygon at b2_maxPolygonVertices, so a stack array is enough. The sink
            // gets a view of it that ends with this call and must copy what it wants to keep.
            Vec2 points[b2_maxPolygonVertices];
            for (int i = 0; i < polygon->m_count; ++i) points[i] = world(polygon->m_vertices[i]);
            sink.DrawPolygon({points, static_cast<size_t>(polygon->m_count)}, color);
            break;
        }
        case b2Shape::e_edge: {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            sink.DrawSegment(world(edge->m_vertex1), world(edge->m_vertex2), color);
            break;
        }
        case b2Shape::e_chain: {
            auto* chain = static_cast<const b2ChainShape*>(shape);
            // A chain of n vertices gives n - 1 segments. Box2D stores a loop with its first
            // vertex repeated at the end, so a loop of 4 corners has 5 vertices and its 4 segments
            // close it.
            for (int i = 0; i + 1 < chain->m_count; ++i)
                sink.DrawSegment(world(chain->m_vertices[i]), world(chain->m_vertices[i + 1]), color);
            break;
        }
        default:
            break;
    }
}

}  // namespace Engine
