/*
 * Ties a collider to its physics world while it is enabled and answers questions about its shape
 * in two ways: WorldBounds builds the shapes afresh from the current transform, while OverlapPoint
 * asks the fixtures as they were last built. The setters differ as well: a new trigger state
 * rebuilds at once, the tag rule only refilters, and an offset only marks the shape dirty.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

// Grows a box around every shape handed to it (shapes already in world space).
class BoundsSink final : public ShapeSink {
public:
    void Add(const b2Shape& shape) override {
        b2Transform identity;
        identity.SetIdentity();
        // A chain has one child per edge, so the full box needs every child.
        for (int i = 0; i < shape.GetChildCount(); ++i) {
            b2AABB box;
            shape.ComputeAABB(&box, identity, i);
            m_Box.Combine(box);
            m_Any = true;
        }
    }
    bool Any() const { return m_Any; }
    const b2AABB& Box() const { return m_Box; }

private:
    // Starts inside out, so the first Combine yields exactly that shape's box.
    b2AABB m_Box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                 {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    bool m_Any = false;
};

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    if (m_Physics) m_Physics->RebuildCollider(*this);
}

void Collider::SetIgnoreSameTag(bool ignore) {
    m_IgnoreSameTag = ignore;
    // Makes Box2D put the pairs it already holds to the contact filter again.
    for (b2Fixture* f : m_Fixtures) f->Refilter();
}

void Collider::SetOffset(Vec2 offset) {
    m_Offset = offset;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    m_ShapeDirty = true;
}

SceneObject& Collider::BodyObject() const {
    return m_Body ? m_Body->Owner() : Owner();
}

Bounds Collider::WorldBounds() const {
    PlaneFrame frame = PlaneFrame::Of(GetTransform());
    BoundsSink sink;
    ShapeBuilder builder(frame, m_Offset, sink);
    BuildShapes(builder);
    float z = GetTransform().Position().z;
    // With no shape added the box is still inside out and must not reach the caller.
    if (!sink.Any()) return {Vec3(frame.Position, z), Vec3(frame.Position, z)};
    return {Vec3(FromB2(sink.Box().lowerBound), z), Vec3(FromB2(sink.Box().upperBound), z)};
}

bool Collider::OverlapPoint(Vec2 point) const {
    return std::any_of(m_Fixtures.begin(), m_Fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

void Collider::OnEnable() {
    m_Physics = PhysicsWorld::FindFor(*this);
    if (m_Physics) m_Physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_Physics) m_Physics->RemoveCollider(*this);
    // With the pointer cleared, SetIsTrigger on a disabled collider only stores the flag.
    m_Physics = nullptr;
}

}  // namespace Engine
