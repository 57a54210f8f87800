// A physical body for its object: dynamic (moved by physics, its pose written back after each step) or
// kinematic (moved by code or tweens through its transform, reaching each new pose by velocity across the
// step, so what rests on it rides along). Colliders on the object and below it become its fixtures.
// Owned by its SceneObject; the PhysicsWorld of its World holds the Box2D body while it is active.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace Engine {

class Collider;
class PhysicsWorld;
class TypeRegistry;

enum class ForceMode {
    Force,    // applied over the next physics step (newtons: mass x units / s^2)
    Impulse,  // an instant change of momentum
};

class RigidBody final : public Component {
public:
    std::string_view TypeName() const override { return "RigidBody"; }

    // Velocity in the play plane (z is always 0); writing it wakes the body. A kinematic body's velocity
    // is the one that carries it to its transform's pose; writing it has no effect there.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Degrees per second, counter-clockwise; a body with its rotation frozen does not turn.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // The body's mass; 0 or less means the shapes' densities decide it.
    float Mass() const;
    void SetMass(float mass);
    bool IsKinematic() const { return m_IsKinematic; }
    // Changing the kind restarts the body's contacts: exits now, enters again at the next step.
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool IsSleeping() const;
    void WakeUp();

    // The simulated pose in the plane: what game logic reads.
    Vec2 SimulatedPosition() const;
    // Asks to be drawn between its poses before and after the latest step (PhysicsWorld::StepPoses), not
    // at the last one. A dynamic body below one that asks is drawn smoothed too, or its ancestor's smoothing
    // would drag it along; that is read when the body joins physics or changes kind.
    bool Interpolate() const { return m_Interpolate; }
    void SetInterpolate(bool interpolate);
    bool InPhysics() const { return m_Body != nullptr; }
    b2Body* Box2DBody() const { return m_Body; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class KinematicOverlaps;
    friend class ColliderFixtures;
    friend void RegisterPhysicsComponents(TypeRegistry&);

    void ApplyMass();
    void ApplySettings();

    bool m_IsKinematic = false;
    float m_Mass = 1;
    bool m_UseGravity = true;
    bool m_FreezeRotation = false;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    bool m_Interpolate = false;

    PhysicsWorld* m_Physics = nullptr;  // set while registered
    b2Body* m_Body = nullptr;
    std::vector<Collider*> m_Colliders;
    Vec3 m_SyncedPosition;  // the transform's pose as physics last left it
    Quat m_SyncedRotation;
    float m_SyncedAngle = 0;    // radians, the body's angle for that pose
    int m_StepPosesIndex = -1;  // in the physics world's StepPoses while drawn smoothed
    Vec2 m_PendingForce;
    Vec2 m_PendingImpulse;
    int m_Depth = 0;  // hierarchy depth: parents write their poses back before children
    bool m_Pending = false;
};

}  // namespace Engine
