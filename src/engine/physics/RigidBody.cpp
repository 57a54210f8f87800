/*
 * Passes settings and commands to a Box2D body that may be absent. OnEnable registers the
 * component with its PhysicsWorld and OnDisable withdraws it. Without a body, settings stay in
 * their fields, forces are summed for later and velocity writes are dropped. Angular velocity is
 * in degrees here and in radians in Box2D.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneFrame.h"

namespace Engine {

Vec3 RigidBody::Velocity() const {
    return m_Body ? Vec3(FromB2(m_Body->GetLinearVelocity()), 0) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (m_Body && !m_IsKinematic) m_Body->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody::AngularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * Rad2Deg : 0;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (m_Body && !m_IsKinematic && !m_FreezeRotation) m_Body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    Vec2 f{force.x, force.y};
    // Calls made before the body exists add up, with forces and impulses kept apart because a
    // force acts over time and an impulse at once.
    if (!m_Body) {
        (mode == ForceMode::Force ? m_PendingForce : m_PendingImpulse) += f;
        return;
    }
    if (m_IsKinematic) return;
    if (mode == ForceMode::Force)
        m_Body->ApplyForceToCenter(ToB2(f), true);
    else
        m_Body->ApplyLinearImpulseToCenter(ToB2(f), true);
}

float RigidBody::Mass() const {
    if (m_Body && m_Body->GetType() == b2_dynamicBody) return m_Body->GetMass();
    return m_Mass;
}

void RigidBody::SetMass(float mass) {
    m_Mass = mass;
    ApplyMass();
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_IsKinematic) return;
    // The field changes first, so ChangeBodyKind, which receives only this component, can read the
    // new kind from it.
    m_IsKinematic = kinematic;
    if (m_Physics && m_Body) m_Physics->ChangeBodyKind(*this);
}

void RigidBody::SetUseGravity(bool use) {
    m_UseGravity = use;
    ApplySettings();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    m_FreezeRotation = freeze;
    ApplySettings();
    // Must follow ApplySettings: when the fixed-rotation flag changes, Box2D recomputes the mass
    // from the shapes and discards the authored one.
    ApplyMass();
}

bool RigidBody::IsSleeping() const {
    return m_Body && !m_Body->IsAwake();
}

void RigidBody::WakeUp() {
    if (m_Body) m_Body->SetAwake(true);
}

Vec2 RigidBody::SimulatedPosition() const {
    return m_Body ? FromB2(m_Body->GetPosition()) : GetTransform().Position().XY();
}

void RigidBody::SetInterpolate(bool interpolate) {
    m_Interpolate = interpolate;
    if (m_Physics && m_Body) m_Physics->UpdateSmoothing(*this);
}

void RigidBody::ApplySettings() {
    if (!m_Body) return;
    m_Body->SetGravityScale(m_UseGravity ? 1.0f : 0.0f);
    m_Body->SetLinearDamping(std::fmax(0.0f, m_Drag));
    m_Body->SetAngularDamping(std::fmax(0.0f, m_AngularDrag));
    m_Body->SetFixedRotation(m_FreezeRotation);
}

void RigidBody::ApplyMass() {
    if (!m_Body || m_Body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' densities, so the scale below is never taken from an earlier
    // override. Shapes weighing 4 with an authored mass of 2 give scale 0.5, and an inertia of 6
    // becomes 3.
    m_Body->ResetMassData();
    b2MassData data;
    m_Body->GetMassData(&data);
    if (m_Mass <= 0 || data.mass <= 0) return;
    // The shapes give the centre and the spread; the authored mass scales both terms of the inertia.
    float scale = m_Mass / data.mass;
    data.mass = m_Mass;
    data.I *= scale;
    m_Body->SetMassData(&data);
}

void RigidBody::OnEnable() {
    m_Physics = PhysicsWorld::FindFor(*this);
    if (m_Physics) m_Physics->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (m_Physics) m_Physics->RemoveBody(*this);
    m_Physics = nullptr;
}

}  // namespace Engine
