// The physics of one World on Box2D: owns the b2World, steps it in the fixed step, keeps bodies and
// colliders in step with their transforms, delivers contacts after the step, and answers ray casts and
// point queries. Made and owned by the host after the World and destroyed before it; registers itself as
// a Subsystem of that World. Nothing changes the b2World during a Box2D callback: contacts are buffered.
#pragma once

#include <box2d/b2_world.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Subsystem.h"
#include "engine/World.h"
#include "engine/physics/BodyStepPoses.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/KinematicOverlaps.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class RigidBody;
class Rope;

// A ray cast kept for debug drawing.
struct DebugRay {
    Vec2 From, To;  // To is the hit point when Hit
    bool Hit = false;
};

class PhysicsWorld final : public Subsystem, private b2DestructionListener {
public:
    static constexpr int MaxDebugRays = 64;

    // Fills the World's layer names from the settings.
    explicit PhysicsWorld(World& world, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of a World, or none.
    static PhysicsWorld* Find(const World& world);
    // The physics world a component of this folder joins; warns when there is none.
    static PhysicsWorld* FindFor(const Component& component);

    World& GetWorld() const { return m_World; }
    const PhysicsSettings& Settings() const { return m_Settings; }
    Vec2 Gravity() const { return m_Settings.Gravity; }
    void SetGravity(Vec2 gravity);

    bool LayersIgnore(int a, int b) const { return m_Settings.LayersIgnore(a, b); }
    // Refilters every shape, so pairs of the two layers end or start at the next step.
    void SetLayersIgnore(int a, int b, bool ignore);
    // Bit n set for each layer n that `layer` collides with.
    std::uint32_t CollisionMask(int layer) const { return m_Settings.CollisionMasks[layer & 31]; }
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // The first shape along the ray (direction in the plane, any length) within maxDistance, on a layer of
    // `layerMask`. A ray that starts inside a shape does not see that shape.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every shape along the ray, nearest first, into `hits`; when there are more than it holds, the nearest
    // are kept. Returns how many were written.
    int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                   std::uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The colliders whose shapes hold the point, nearest the camera (smallest z) first, into `out`.
    int OverlapPoint(Vec2 point, std::span<Collider*> out, std::uint32_t layerMask = AllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);

    // Ray casts are remembered for debug drawing while this is on.
    void SetRecordRays(bool record) { m_RecordRays = record; }
    std::span<const DebugRay> RecentRays() const;

    // Read-only access for debug drawing and diagnostics.
    const b2World& Box2D() const { return m_Box2D; }
    const std::vector<Rope*>& Ropes() const { return m_Ropes; }
    std::uint64_t StepCount() const { return m_StepCount; }

    // The bodies drawn smoothed (RigidBody::SetInterpolate), each with its poses around the latest step.
    // A body leaves the list when it leaves physics; the list may reorder whenever bodies join or leave.
    std::span<const BodyStepPoses> StepPoses() const { return m_StepPoses; }

    // Bodies drawn smoothed that code moved since the last step start their next step where they stand.
    void OnFrameBegin() override;
    void OnFixedUpdate(float dt) override;
    void OnLayerChanged(SceneObject& object) override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class Rope;
    friend class RopeCollisionShape;

    // Registration by the components of this folder.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void ChangeBodyKind(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddRope(Rope& rope);
    void RemoveRope(Rope& rope);
    void RefreshPhases(SceneObject& root);
    // Lists or unlists the body in StepPoses as it now asks, starting it where it stands.
    void UpdateSmoothing(RigidBody& body);
    void StopSmoothing(RigidBody& body);

    // The step, in its phases.
    void ApplyPending();
    void CreateBody(RigidBody& body);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void SyncFromTransforms(float dt);
    void SyncShapes(RigidBody& body);
    void SyncStaticCollider(Collider& collider);
    void SimulateSubSteps(float dt);
    void StartStepPoses(const RigidBody& body, bool jumped);
    void WriteBack();
    void RecordStepEnds();
    void FlushUnlessStepping();
    RigidBody* FindBody(const Collider& collider) const;
    void RecordRay(Vec2 from, Vec2 to, bool hit);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    World& m_World;
    PhysicsSettings m_Settings;
    b2World m_Box2D;
    ContactEvents m_Contacts;
    KinematicOverlaps m_Overlaps;
    std::vector<RigidBody*> m_Bodies;  // with a b2Body, parents before children
    std::vector<RigidBody*> m_PendingBodies;
    std::vector<Collider*> m_StaticColliders;
    std::vector<Collider*> m_PendingColliders;
    std::vector<Rope*> m_Ropes;
    std::vector<BodyStepPoses> m_StepPoses;  // a body's entry is at its m_StepPosesIndex
    std::vector<Collider*> m_Scratch;
    std::array<DebugRay, MaxDebugRays> m_Rays{};
    int m_RayCount = 0;
    int m_RayHead = 0;
    std::uint32_t m_NextSerial = 1;
    std::uint64_t m_StepCount = 0;
    bool m_RecordRays = false;
    bool m_Stepping = false;
};

}  // namespace Engine
