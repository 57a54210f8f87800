/*
 * Enters each physics component type in the registry under a string name and ties field names to
 * pointers to members. Colliders go through a shared lambda that adds the base fields before their
 * own, while the other types register directly. Scene and template files refer to these strings,
 * so renaming one here without changing the files breaks the match.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeAttachment.h"
#include "engine/physics/RopeCollisionShape.h"

namespace Engine {

// Private members can be named here because the component classes declare this very function a
// friend; its name, namespace and parameter must stay in step with those declarations.
void RegisterPhysicsComponents(TypeRegistry& registry) {
    // Every collider kind takes the fields of the base first.
    auto RegisterCollider = [&registry]<class T>(T*, std::string name) {
        // The unnamed pointer parameter serves only to let the compiler deduce T. Callers pass a
        // typed null, which is never dereferenced.
        auto type = registry.Register<T>(std::move(name));
        type.Field("m_Offset", &Collider::m_Offset)
            .Field("m_IsTrigger", &Collider::m_IsTrigger)
            .Field("m_IgnoreSameTag", &Collider::m_IgnoreSameTag)
            .Field("m_Friction", &Collider::m_Friction)
            .Field("m_Bounciness", &Collider::m_Bounciness)
            .Field("m_Density", &Collider::m_Density);
        // Handing the registration back lets each caller chain the fields of its own kind after
        // the shared ones.
        return type;
    };
    registry.Register<RigidBody>("RigidBody")
        .Field("m_IsKinematic", &RigidBody::m_IsKinematic)
        .Field("m_Mass", &RigidBody::m_Mass)
        .Field("m_UseGravity", &RigidBody::m_UseGravity)
        .Field("m_FreezeRotation", &RigidBody::m_FreezeRotation)
        .Field("m_Drag", &RigidBody::m_Drag)
        .Field("m_AngularDrag", &RigidBody::m_AngularDrag)
        .Field("m_Interpolate", &RigidBody::m_Interpolate);
    RegisterCollider(static_cast<BoxCollider*>(nullptr), "BoxCollider").Field("m_Size", &BoxCollider::m_Size);
    RegisterCollider(static_cast<CircleCollider*>(nullptr), "CircleCollider")
        .Field("m_Radius", &CircleCollider::m_Radius);
    RegisterCollider(static_cast<CapsuleCollider*>(nullptr), "CapsuleCollider")
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .Field("m_Direction", &CapsuleCollider::m_Direction);
    RegisterCollider(static_cast<PolygonCollider*>(nullptr), "PolygonCollider")
        .Field("m_Points", &PolygonCollider::m_Points);
    // The points are reached through the base PointListCollider, as the shared fields are through
    // Collider; m_Loop and m_OneSided are named on the edge collider itself.
    RegisterCollider(static_cast<EdgeCollider*>(nullptr), "EdgeCollider")
        .Field("m_Points", &PointListCollider::m_Points)
        .Field("m_Loop", &EdgeCollider::m_Loop)
        .Field("m_OneSided", &EdgeCollider::m_OneSided);
    // Only settings are entered. The state of single links, such as the Torn flag that the debug
    // drawing reads, is not a registered field.
    registry.Register<Rope>("Rope")
        .Field("m_Anchor", &Rope::m_Anchor)
        .Field("m_End", &Rope::m_End)
        .Field("m_Length", &Rope::m_Length)
        .Field("m_ParticleRadius", &Rope::m_ParticleRadius)
        .Field("m_ParticleSpacing", &Rope::m_ParticleSpacing)
        .Field("m_ParticleMass", &Rope::m_ParticleMass)
        .Field("m_Drag", &Rope::m_Drag)
        .Field("m_Phase", &Rope::m_Phase);
    registry.Register<RopeAttachment>("RopeAttachment")
        .Field("m_Rope", &RopeAttachment::m_Rope)
        .Field("m_Target", &RopeAttachment::m_Target)
        .Field("m_Particle", &RopeAttachment::m_Particle);
    // Rope has a field of the same name; the two do not clash, as each belongs to its own type's
    // registration.
    registry.Register<RopeCollisionShape>("RopeCollisionShape")
        .Field("m_Phase", &RopeCollisionShape::m_Phase);
    // The rest pose, the mirrored flag and the Box2D joint pointer are left out: they are working
    // state taken from the bodies at run time, not authored values.
    registry.Register<HingeJoint>("HingeJoint")
        .Field("m_ConnectedBody", &HingeJoint::m_ConnectedBody)
        .Field("m_Anchor", &HingeJoint::m_Anchor)
        .Field("m_UseLimits", &HingeJoint::m_UseLimits)
        .Field("m_LowerAngle", &HingeJoint::m_LowerAngle)
        .Field("m_UpperAngle", &HingeJoint::m_UpperAngle)
        .Field("m_CollideConnected", &HingeJoint::m_CollideConnected);
    // Layers are authored by name and the mask is not registered.
    // PhysicsPointerRaycaster::OnCreate turns the names into the mask, so this field has to be
    // filled before that call.
    registry.Register<PhysicsPointerRaycaster>("PhysicsPointerRaycaster")
        .Field("m_EventLayers", &PhysicsPointerRaycaster::m_EventLayers);
}

}  // namespace Engine
