/*
 * Pins this object's body to a connected body with a Box2D revolute joint whose angle is measured
 * from a rest pose. TakeRestPose records how the two stand to each other, and Join builds the
 * joint from that record and the current transforms. A new anchor or connected body takes the pose
 * again, while switching off only drops the joint, so switching on returns to the old pose.
 * OnFixedUpdate keeps the joint in line with the way the body faces.
 */
#include "engine/physics/HingeJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PlaneFrame.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;

// A half turn about a vertical axis shows an object's plane from behind, where its turns run the other way.
bool Mirrored(const Transform& t) {
    // The z part of the cross product of the two axes. After a half turn about y, right is (-1, 0)
    // and up (0, 1), which gives -1.
    const Vec3 x = t.Right(), y = t.Up();
    return x.x * y.y - x.y * y.x < 0;
}

float Turn(const Transform& t) {
    return PlaneAngle(t.Rotation());
}

// A world point in the frame of the body whose transform this is.
b2Vec2 BodyPoint(const Transform& body, Vec2 world) {
    return ToB2(PlaneFrame::Of(body).Relative({world}).Position);
}

// A plane angle on the body's own count of whole turns: Box2D angles wind on past a full circle.
float Wound(const b2Body& body, float planeAngle) {
    // With the body at 7.0 and a plane angle of 0.7, one whole turn is added, giving about 6.98.
    return planeAngle + FullTurn * std::round((body.GetAngle() - planeAngle) / FullTurn);
}

}  // namespace

RigidBody* HingeJoint::Body() const {
    return GetComponentInParent<RigidBody>();
}

void HingeJoint::SetConnectedBody(RigidBody* body) {
    m_ConnectedBody = body;
    TakeRestPose();
}

void HingeJoint::SetAnchor(Vec2 anchor) {
    m_Anchor = anchor;
    TakeRestPose();
}

void HingeJoint::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    m_UseLimits = use;
    m_LowerAngle = lowerDegrees;
    m_UpperAngle = upperDegrees;
    if (m_Joint) ApplyLimits();
}

Vec2 HingeJoint::WorldAnchor() const {
    return GetTransform().TransformPoint(Vec3(m_Anchor, 0)).XY();
}

Vec2 HingeJoint::ConnectedWorldAnchor() const {
    // Until a rest pose is taken there is no connected anchor to place, so both anchors coincide.
    RigidBody* other = ConnectedBody();
    return other && m_HasRestPose ? other->GetTransform().TransformPoint(m_ConnectedAnchor).XY()
                                  : WorldAnchor();
}

float HingeJoint::Angle() const {
    if (!m_Joint) return 0;
    // The joint counts in world sense; a mirrored object sees the same turn with the opposite
    // sign.
    return (m_Mirrored ? -1.0f : 1.0f) * m_Joint->GetJointAngle() * Rad2Deg;
}

void HingeJoint::OnEnable() {
    if (!m_HasRestPose) TakeRestPose();
    Join();
}

void HingeJoint::OnStart() {
    RigidBody* own = Body();
    if (!own || !ConnectedBody() || own == ConnectedBody())
        Log::Warning("HingeJoint on '{0}' needs a body of its own and another to join; it holds nothing.",
                     Owner().Name());
    if (m_UseLimits && m_LowerAngle > m_UpperAngle)
        Log::Warning(
            "HingeJoint on '{0}': its lower angle {1} is above its upper angle {2}; they are swapped.",
            Owner().Name(), m_LowerAngle, m_UpperAngle);
}

void HingeJoint::OnDisable() {
    Let();
}

void HingeJoint::OnFixedUpdate() {
    // A body turned to face the other way has its joint made again in the mirrored sense.
    if (m_Joint && Mirrored(Body()->GetTransform()) != m_Mirrored) Let();
    // Join gives up quietly while a body is not yet in the physics world, so it is tried again
    // each step.
    if (!m_Joint) Join();
}

void HingeJoint::TakeRestPose() {
    // The old joint was built from the previous anchor and body, so it goes even when no new pose
    // can be taken.
    Let();
    RigidBody* own = Body();
    RigidBody* other = ConnectedBody();
    m_HasRestPose = own && other;
    if (!m_HasRestPose) return;
    m_ConnectedAnchor =
        other->GetTransform().InverseTransformPoint(GetTransform().TransformPoint(Vec3(m_Anchor, 0)));
    // Brought within half a turn: 350 degrees against 10 gives 340, which becomes -20.
    const float turn = std::remainder(Turn(own->GetTransform()) - Turn(other->GetTransform()), FullTurn);
    // Stored in the object's own sense, so Join can apply it whichever way the object faces by
    // then.
    m_RestAngle = Mirrored(own->GetTransform()) ? -turn : turn;
    if (IsActiveAndEnabled()) Join();
}

void HingeJoint::Join() {
    RigidBody* own = Body();
    RigidBody* other = ConnectedBody();
    if (m_Joint || !m_HasRestPose || !own || !other || own == other || !own->Box2DBody() ||
        !other->Box2DBody())
        return;
    // Everything is taken from the transforms, which the bodies reach by the end of this step.
    const Transform& a = other->GetTransform();
    const Transform& b = own->GetTransform();
    m_Mirrored = Mirrored(b);
    b2RevoluteJointDef def;
    // Box2D measures body B against body A, so the joint angle is this body's turn relative to the
    // connected one.
    def.bodyA = other->Box2DBody();
    def.bodyB = own->Box2DBody();
    def.localAnchorA = BodyPoint(a, ConnectedWorldAnchor());
    def.localAnchorB = BodyPoint(b, WorldAnchor());
    const float turn = Turn(b) - Turn(a);
    const float rest = m_Mirrored ? -m_RestAngle : m_RestAngle;
    // Box2D's joint angle is B's angle less A's less this reference. Once the bodies reach their
    // transforms, what remains is the turn away from rest, within half a turn: 0 at rest, or 30
    // degrees if this body has turned 30 further. Winding both angles first keeps whole turns a
    // body has made out of the result.
    def.referenceAngle =
        Wound(*def.bodyB, Turn(b)) - Wound(*def.bodyA, Turn(a)) - std::remainder(turn - rest, FullTurn);
    def.collideConnected = m_CollideConnected;
    m_Joint = static_cast<b2RevoluteJoint*>(MakeRevolute(def));
    ApplyLimits();
}

void HingeJoint::ApplyLimits() {
    // Box2D requires the lower limit not to exceed the upper, so the pair is put in order here.
    const auto [lower, upper] = std::minmax(m_LowerAngle, m_UpperAngle);
    // Negating swaps the ends: limits of 10 and 40 degrees become -40 and -10.
    if (m_Mirrored)
        m_Joint->SetLimits(-upper * Deg2Rad, -lower * Deg2Rad);
    else
        m_Joint->SetLimits(lower * Deg2Rad, upper * Deg2Rad);
    m_Joint->EnableLimit(m_UseLimits);
}

void HingeJoint::Let() {
    if (!m_Joint) return;
    m_Joint->GetBodyA()->GetWorld()->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

// For a joint destroyed elsewhere: the pointer is only forgotten, so Let will not destroy it
// twice, and OnFixedUpdate can join again. Joints that are not this one are ignored.
void HingeJoint::JointGone(const b2Joint* joint) {
    if (joint == m_Joint) m_Joint = nullptr;
}

}  // namespace Engine
