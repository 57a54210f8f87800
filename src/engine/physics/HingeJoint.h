// A hinge between the body it sits on (the nearest RigidBody on its object or above) and a connected body:
// the two turn about one shared point, within angle limits if asked. A Box2D revolute joint made at the
// first physics step at which both bodies are in the physics world, let go when either leaves it and made
// again when both are back. Between two kinematic bodies it holds nothing. Owned by its SceneObject.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/JointOwner.h"

class b2RevoluteJoint;

namespace Engine {

class RigidBody;
class Transform;
class TypeRegistry;

class HingeJoint final : public Component, private JointOwner {
public:
    std::string_view TypeName() const override { return "HingeJoint"; }

    RigidBody* Body() const;
    RigidBody* ConnectedBody() const { return m_ConnectedBody.Get(); }
    // Both setters take the rest pose again from where the bodies lie now and remake the joint.
    void SetConnectedBody(RigidBody* body);
    // The point turned about, in this object's own space.
    Vec2 Anchor() const { return m_Anchor; }
    void SetAnchor(Vec2 anchor);

    // Degrees that this body may turn against the connected one from the rest pose, counter-clockwise as
    // the object itself sees it (a mirrored object keeps its own sense).
    bool UseLimits() const { return m_UseLimits; }
    float LowerAngle() const { return m_LowerAngle; }
    float UpperAngle() const { return m_UpperAngle; }
    void SetLimits(bool use, float lowerDegrees, float upperDegrees);
    bool CollideConnected() const { return m_CollideConnected; }

    bool IsJoined() const { return m_Joint != nullptr; }
    // The anchor in the world as this body carries it, and as the connected body carries it; the two
    // part only while the joint pulls them together (or while there is none).
    Vec2 WorldAnchor() const;
    Vec2 ConnectedWorldAnchor() const;
    // The turn from the rest pose in degrees, in the sense of the limits; 0 while not joined.
    float Angle() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);

    void TakeRestPose();
    void Join();
    void ApplyLimits();
    void Let();
    void JointGone(const b2Joint* joint) override;

    Ref<RigidBody> m_ConnectedBody;
    Vec2 m_Anchor;
    bool m_UseLimits = false;
    float m_LowerAngle = 0;
    float m_UpperAngle = 0;
    bool m_CollideConnected = false;

    bool m_HasRestPose = false;
    Vec3 m_ConnectedAnchor;   // the anchor in the connected object's own space, at rest
    float m_RestAngle = 0;    // radians, this body's turn against the connected one at rest, in its own sense
    bool m_Mirrored = false;  // how this body lay when the joint was made
    b2RevoluteJoint* m_Joint = nullptr;
};

}  // namespace Engine
