// Base of the shapes an object collides or triggers with. Its shapes become fixtures of the nearest enabled
// RigidBody on its object or an ancestor, or of a static body of its own when there is none. Owned by its
// SceneObject; the PhysicsWorld of its World tracks it while it is active and enabled.
//
// Contacts go to every component of the collider's object and of its body's object (enabled or not, so
// counters kept by disabled components stay right), after the physics step. A collider that is switched
// off, destroyed or moved to another body reports its exits at once, inside the call that did it. Layers
// and tags are read when a pair first meets: a layer change refilters, a tag change does not. A collider
// whose object is moved under another body keeps its old one until it is switched off and on again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PlaneFrame.h"
#include "engine/physics/ShapeBuilder.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Collider;
class PhysicsWorld;
class RigidBody;
class Rope;
class TypeRegistry;

// What a fixture's user data points at: a collider's shape or a rope's particle.
struct FixtureOwner {
    Collider* OwnerCollider = nullptr;
    const Rope* OwnerRope = nullptr;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    // Rebuilds the fixtures: the contacts it had end now and start again as the new kind.
    void SetIsTrigger(bool trigger);
    // A trigger that ignores shapes whose object has its own object's tag never meets them at all; a solid
    // shape that does still collides with them but reports none of those contacts (a pool of molecules
    // whose shapes are their contact volumes).
    bool IgnoresSameTag() const { return m_IgnoreSameTag; }
    void SetIgnoreSameTag(bool ignore);
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset);
    float Friction() const { return m_Friction; }
    float Bounciness() const { return m_Bounciness; }
    float Density() const { return m_Density; }

    // The body the shapes belong to: none while it is static (or not in the physics world).
    RigidBody* AttachedRigidBody() const { return m_Body; }
    // The object of that body, or the collider's own object when it is static.
    SceneObject& BodyObject() const;
    // True while its shapes are fixtures in the physics world.
    bool InPhysics() const { return !m_Fixtures.empty(); }
    // The world box around its shapes where its object stands now; empty at the object's position when
    // the shape has no extent.
    Bounds WorldBounds() const;
    // Whether the point lies in one of its shapes (as the physics world has them now).
    bool OverlapPoint(Vec2 point) const;
    // The rope collision phase of its object or nearest ancestor (0: none).
    int CollisionPhase() const { return m_Phase; }

    // The shape in the object's local plane, before the offset; subclasses add their pieces.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a shape field changes at run time.
    void MarkShapeChanged();

    Vec2 m_Offset;
    bool m_IsTrigger = false;
    bool m_IgnoreSameTag = false;
    float m_Friction = 0.4f;
    float m_Bounciness = 0;
    float m_Density = 1;

private:
    friend class PhysicsWorld;
    friend class ColliderFixtures;
    friend class ContactEvents;
    friend class KinematicOverlaps;
    friend void RegisterPhysicsComponents(TypeRegistry&);

    PhysicsWorld* m_Physics = nullptr;  // set while registered
    RigidBody* m_Body = nullptr;
    b2Body* m_StaticBody = nullptr;  // its own, when no RigidBody holds it
    std::vector<b2Fixture*> m_Fixtures;
    PlaneFrame m_ShapeFrame;  // the frame its fixtures were built in, relative to the body
    FixtureOwner m_FixtureOwner{this, nullptr};
    std::uint32_t m_Serial = 0;  // creation order in its physics world, for a stable event order
    int m_Phase = 0;
    bool m_MultiPart = false;  // several fixtures or children: contacts are counted per collider pair
    bool m_ShapeDirty = false;
    bool m_Pending = false;
};

}  // namespace Engine
