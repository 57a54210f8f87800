/*
 * Runs a Box2D simulation in step with the scene's transforms. Components queue themselves here,
 * and the next fixed step gives them Box2D bodies and fixtures before it reads the transforms,
 * simulates, and writes the poses of dynamic bodies back. Contacts are held during the step and
 * flushed at its end; a removal or rebuild outside the step flushes them at once. The depth order
 * of m_Bodies and the back indices into m_StepPoses have to be kept whenever a body joins or
 * leaves.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/JointOwner.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeCollisionShape.h"

namespace Engine {

namespace {

// Pairs each World with its physics, so that Find needs no pointer in World. The constructor adds
// the entry and the destructor erases it; the function-local static is ready on first use,
// whatever the order of static initialization.
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Child shapes of a turning body see their relative frame wobble by rounding; that is no change.
bool SameShapeFrame(const PlaneFrame& a, const PlaneFrame& b) {
    // Scale is compared relative to its size: at a scale of 100 a difference of 0.001 still counts
    // as equal, at a scale of 1 just 0.00001.
    constexpr float e = 1e-5f;
    return Near(a.Position.x, b.Position.x, e) && Near(a.Position.y, b.Position.y, e) &&
           Near(a.Angle, b.Angle, e) && Near(a.Scale.x, b.Scale.x, e * b.Scale.x) &&
           Near(a.Scale.y, b.Scale.y, e * b.Scale.y);
}

// The frame for a collider on the same object as its Box2D body: the body already carries position
// and angle, so scale alone is left for the shape. Mirroring is dropped by taking absolute values.
PlaneFrame OwnShapeFrame(const Transform& t) {
    Vec3 s = t.LossyScale();
    return {{}, 0, {std::fabs(s.x), std::fabs(s.y)}};
}

// A dynamic body below a smoothed one moves on its own: drawn with its ancestor's blend it would lag or lead.
bool DrawnSmoothed(const RigidBody& body) {
    if (body.Interpolate()) return true;
    if (body.IsKinematic()) return false;
    for (const SceneObject* o = body.Owner().Parent(); o; o = o->Parent())
        if (const auto* above = o->GetComponent<RigidBody>(); above && above->Interpolate()) return true;
    return false;
}

// Number of ancestors: 0 for a root object, 2 for a grandchild. It is the sort key of m_Bodies.
int Depth(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Wakes the dynamic bodies whose shapes' boxes touch a box: a static shape moved by code would otherwise
// leave sleeping bodies resting on nothing, or unaware of a trigger that arrived.
struct WakeQuery {
    const b2BroadPhase& BroadPhase;
    bool QueryCallback(int proxyId) {
        b2Body* body = static_cast<b2FixtureProxy*>(BroadPhase.GetUserData(proxyId))->fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        // Returning true keeps the query going, so each overlapping proxy is visited, not just the
        // first.
        return true;
    }
    void Around(const b2Body& body) {
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                BroadPhase.Query(this, f->GetAABB(child));
    }
};

}  // namespace

// Member order matters: m_Settings is copied before m_Box2D takes its gravity and m_Contacts is
// built from it. m_Contacts gets the member and not the parameter, which is a temporary when the
// default argument is used.
PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : m_World(world), m_Settings(settings), m_Box2D(ToB2(settings.Gravity)), m_Contacts(m_Settings) {
    m_Box2D.SetContactFilter(&m_Contacts);
    m_Box2D.SetContactListener(&m_Contacts);
    m_Box2D.SetDestructionListener(this);
    // Forces last one physics step even when it is made of several Box2D steps.
    m_Box2D.SetAutoClearForces(false);
    for (int i = 0; i < PhysicsSettings::LayerCount; ++i) world.Layers().SetName(i, m_Settings.LayerNames[i]);
    world.AddSubsystem(*this);
    Registry().emplace_back(&world, this);
}

PhysicsWorld::~PhysicsWorld() {
    m_World.RemoveSubsystem(*this);
    std::erase_if(Registry(), [this](auto& entry) { return entry.second == this; });
    // Components that outlive this world keep no pointer into it.
    auto forget = [](Collider* c) {
        // Just the pointers are dropped; the bodies and fixtures themselves are freed by the
        // b2World when m_Box2D is destroyed after this destructor's body.
        c->m_Fixtures.clear();
        c->m_Physics = nullptr;
        c->m_Body = nullptr;
        c->m_StaticBody = nullptr;
        c->m_Pending = false;
    };
    for (RigidBody* body : m_Bodies) {
        for (Collider* c : body->m_Colliders) forget(c);
        body->m_Colliders.clear();
        body->m_Body = nullptr;
        body->m_Physics = nullptr;
        body->m_StepPosesIndex = -1;
    }
    for (RigidBody* body : m_PendingBodies) body->m_Physics = nullptr, body->m_Pending = false;
    for (Collider* c : m_StaticColliders) forget(c);
    for (Collider* c : m_PendingColliders) forget(c);
    // The joints go with the b2World, unannounced by Box2D.
    for (b2Joint* j = m_Box2D.GetJointList(); j; j = j->GetNext()) SayGoodbye(j);
    for (Rope* rope : m_Ropes) rope->Forget();
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (auto& [w, physics] : Registry())
        if (w == &world) return physics;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::FindFor(const Component& component) {
    PhysicsWorld* physics = Find(component.GetWorld());
    if (!physics)
        Log::Warning("{0} on '{1}' has no physics world to join.", component.TypeName(),
                     component.Owner().Name());
    return physics;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_Settings.Gravity = gravity;
    m_Box2D.SetGravity(ToB2(gravity));
    // Sleeping bodies are not integrated, so without waking them they would ignore the new
    // gravity.
    for (b2Body* b = m_Box2D.GetBodyList(); b; b = b->GetNext()) b->SetAwake(b->GetType() != b2_staticBody);
}

void PhysicsWorld::SetLayersIgnore(int a, int b, bool ignore) {
    m_Settings.SetLayersIgnore(a, b, ignore);
    for (b2Body* body = m_Box2D.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

std::uint32_t PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    return m_World.Layers().GetMask(names);
}

// --- Registration -------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
    // The b2Body is made by ApplyPending at the start of the next step; until then m_Body stays
    // unset and FindBody passes this body over.
    body.m_Pending = true;
    m_PendingBodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    // A body still waiting has no b2Body and no attached colliders, so leaving the queue is
    // enough.
    if (body.m_Pending) {
        std::erase(m_PendingBodies, &body);
        body.m_Pending = false;
        return;
    }
    if (!body.m_Body) return;
    // Its colliders that stay switched on find another home (an ancestor's body or a static one).
    while (!body.m_Colliders.empty()) {
        // Detach takes the collider out of m_Colliders, which is what ends this loop. It has to
        // run while the b2Body still exists, because it destroys fixtures on it and recomputes its
        // mass.
        Collider* c = body.m_Colliders.back();
        Detach(*c);
        if (c->IsActiveAndEnabled()) {
            c->m_Pending = true;
            m_PendingColliders.push_back(c);
        }
    }
    StopSmoothing(body);
    // Box2D destroys joints attached to the body along with it and announces each through
    // SayGoodbye.
    m_Box2D.DestroyBody(body.m_Body);
    body.m_Body = nullptr;
    std::erase(m_Bodies, &body);
    FlushUnlessStepping();
}

// Switches between kinematic and dynamic on the existing b2Body, so the body must have left the
// pending queue. The synced pose is taken afresh because the step does not update it for kinematic
// bodies; a stale one would make a body turned dynamic look as if code had moved it. Smoothing is
// decided again, since it depends on the kind.
void PhysicsWorld::ChangeBodyKind(RigidBody& body) {
    for (Collider* c : body.m_Colliders) m_Overlaps.Remove(*c, m_Contacts);
    body.m_Body->SetType(body.m_IsKinematic ? b2_kinematicBody : b2_dynamicBody);
    body.ApplySettings();
    body.ApplyMass();
    PlaneFrame frame = PlaneFrame::Of(body.GetTransform());
    body.m_Body->SetTransform(ToB2(frame.Position), frame.Angle);
    body.m_SyncedPosition = body.GetTransform().Position();
    body.m_SyncedRotation = body.GetTransform().Rotation();
    body.m_SyncedAngle = frame.Angle;
    UpdateSmoothing(body);
    FlushUnlessStepping();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // Serials start at 1 and rise in order of registration; a rebuild keeps the collider's serial.
    collider.m_Serial = m_NextSerial++;
    collider.m_Pending = true;
    m_PendingColliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_Pending) {
        std::erase(m_PendingColliders, &collider);
        collider.m_Pending = false;
        return;
    }
    Detach(collider);
    FlushUnlessStepping();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    // A waiting collider will be built from its current state anyway, and queueing it twice would
    // attach it twice.
    if (collider.m_Pending) return;
    Detach(collider);
    collider.m_Pending = true;
    m_PendingColliders.push_back(&collider);
    FlushUnlessStepping();
}

void PhysicsWorld::AddRope(Rope& rope) {
    rope.m_BuildPending = true;
    m_Ropes.push_back(&rope);
}

void PhysicsWorld::RemoveRope(Rope& rope) {
    rope.Destroy();
    std::erase(m_Ropes, &rope);
}

// Gives the colliders below root the phase of the active RopeCollisionShape found through their
// parents, or 0 without one. Fixtures are refiltered just where the phase changed, so Box2D
// reconsiders their pairs at the next step.
void PhysicsWorld::RefreshPhases(SceneObject& root) {
    m_Scratch.clear();
    root.GetComponentsInChildren<Collider>(m_Scratch, true);
    for (Collider* c : m_Scratch) {
        auto* shape = c->Owner().GetComponentInParent<RopeCollisionShape>();
        int phase = shape && shape->IsActiveAndEnabled() ? shape->Phase() : 0;
        if (phase == c->m_Phase) continue;
        c->m_Phase = phase;
        for (b2Fixture* f : c->m_Fixtures) f->Refilter();
    }
}

void PhysicsWorld::UpdateSmoothing(RigidBody& body) {
    if (!DrawnSmoothed(body)) {
        StopSmoothing(body);
        return;
    }
    if (body.m_StepPosesIndex < 0) {
        body.m_StepPosesIndex = static_cast<int>(m_StepPoses.size());
        m_StepPoses.push_back({&body, {}, {}});
    }
    BodyStepPoses& poses = m_StepPoses[static_cast<std::size_t>(body.m_StepPosesIndex)];
    poses.Before = poses.After = BodyPose::Of(body.GetTransform());
}

// The last entry fills the hole, so leaving costs the same however many bodies are smoothed.
void PhysicsWorld::StopSmoothing(RigidBody& body) {
    if (body.m_StepPosesIndex < 0) return;
    BodyStepPoses& hole = m_StepPoses[static_cast<std::size_t>(body.m_StepPosesIndex)];
    hole = m_StepPoses.back();
    // With four entries and a hole at 1, entry 3 is copied to 1 and its body now points at 1. When
    // the body is itself the last entry this writes its own index again, so the reset to -1 has to
    // come last.
    hole.Body->m_StepPosesIndex = body.m_StepPosesIndex;
    m_StepPoses.pop_back();
    body.m_StepPosesIndex = -1;
}

// Inside a step OnFixedUpdate flushes at the end; outside it, contact ends caused by a removal
// would otherwise wait for the next step.
void PhysicsWorld::FlushUnlessStepping() {
    if (!m_Stepping) m_Contacts.Flush();
}

// --- Bodies and colliders joining and leaving ----------------------------------------------------------

RigidBody* PhysicsWorld::FindBody(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. Bodies without a
    // b2Body are skipped, which lets colliders of a removed body fall to an ancestor.
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
        if (auto* body = o->GetComponent<RigidBody>(); body && body->m_Body) return body;
    return nullptr;
}

// Bodies come first because Attach looks for them, and because CreateBody may queue further
// colliders, which are then attached in this same pass. Ropes are built last, when the bodies and
// fixtures of this step exist.
void PhysicsWorld::ApplyPending() {
    for (RigidBody* body : m_PendingBodies) {
        body->m_Pending = false;
        CreateBody(*body);
    }
    m_PendingBodies.clear();
    for (std::size_t i = 0; i < m_PendingColliders.size(); ++i) Attach(*m_PendingColliders[i]);
    m_PendingColliders.clear();
    for (Rope* rope : m_Ropes) {
        if (rope->m_BuildPending) rope->Build(m_Box2D);
        rope->ApplyPendingChanges();
    }
}

void PhysicsWorld::CreateBody(RigidBody& body) {
    Transform& t = body.GetTransform();
    PlaneFrame frame = PlaneFrame::Of(t);
    b2BodyDef def;
    def.type = body.m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(frame.Position);
    def.angle = frame.Angle;
    body.m_Body = m_Box2D.CreateBody(&def);
    body.ApplySettings();
    body.m_SyncedPosition = t.Position();
    body.m_SyncedRotation = t.Rotation();
    body.m_SyncedAngle = frame.Angle;
    body.m_Depth = Depth(body.Owner());
    // Inserts behind bodies of equal depth: with depths 0, 1, 1, 2 a new body of depth 1 lands at
    // index 3. WriteBack relies on parents standing before their children.
    auto at = std::upper_bound(m_Bodies.begin(), m_Bodies.end(), body.m_Depth,
                               [](int depth, const RigidBody* b) { return depth < b->m_Depth; });
    m_Bodies.insert(at, &body);
    UpdateSmoothing(body);
    if (!body.m_IsKinematic) {
        // Hands over the force and impulse gathered before the b2Body existed. A kinematic body
        // drops them, as both fields are cleared either way.
        body.m_Body->ApplyForceToCenter(ToB2(body.m_PendingForce), true);
        body.m_Body->ApplyLinearImpulseToCenter(ToB2(body.m_PendingImpulse), true);
    }
    body.m_PendingForce = body.m_PendingImpulse = {};
    // Colliders below that belonged to an ancestor's body or stood alone move to this body.
    m_Scratch.clear();
    body.Owner().GetComponentsInChildren<Collider>(m_Scratch);
    for (Collider* c : m_Scratch) {
        // Skips colliders of another physics world, those already queued, those already here, and
        // those with a nearer body. If a nearer body is still waiting to be created, the collider
        // is queued now and Attach finds that nearer body later.
        if (c->m_Physics != this || c->m_Pending || c->m_Body == &body || FindBody(*c) != &body) continue;
        Detach(*c);
        c->m_Pending = true;
        m_PendingColliders.push_back(c);
    }
}

// Gives the collider fixtures on the nearest body above it, or on a static b2Body of its own when
// there is none. A collider on a child object gets a frame relative to the body, so its offset and
// turn go into the shape.
void PhysicsWorld::Attach(Collider& collider) {
    collider.m_Pending = false;
    auto* shape = collider.Owner().GetComponentInParent<RopeCollisionShape>();
    collider.m_Phase = shape && shape->IsActiveAndEnabled() ? shape->Phase() : 0;
    if (RigidBody* body = FindBody(collider)) {
        PlaneFrame frame =
            &collider.Owner() == &body->Owner()
                ? OwnShapeFrame(collider.GetTransform())
                : PlaneFrame::Of(body->GetTransform()).Relative(PlaneFrame::Of(collider.GetTransform()));
        collider.m_Body = body;
        body->m_Colliders.push_back(&collider);
        ColliderFixtures::Create(collider, *body->m_Body, frame);
        // Each new shape can change mass and center of mass, so they are recomputed after its
        // fixtures exist.
        body->ApplyMass();
        return;
    }
    PlaneFrame frame = PlaneFrame::Of(collider.GetTransform());
    // A b2BodyDef is static unless told otherwise. One b2Body per lone collider lets
    // SyncStaticCollider move each by itself.
    b2BodyDef def;
    def.position = ToB2(frame.Position);
    def.angle = frame.Angle;
    collider.m_StaticBody = m_Box2D.CreateBody(&def);
    m_StaticColliders.push_back(&collider);
    ColliderFixtures::Create(collider, *collider.m_StaticBody, OwnShapeFrame(collider.GetTransform()));
}

// Undoes Attach for both cases. It leaves m_Pending alone: callers that want the collider back set
// it and queue the collider themselves.
void PhysicsWorld::Detach(Collider& collider) {
    m_Overlaps.Remove(collider, m_Contacts);
    ColliderFixtures::Destroy(collider);  // Box2D reports the ends of its contacts here
    if (collider.m_StaticBody) {
        m_Box2D.DestroyBody(collider.m_StaticBody);
        collider.m_StaticBody = nullptr;
        std::erase(m_StaticColliders, &collider);
    }
    if (RigidBody* body = collider.m_Body) {
        std::erase(body->m_Colliders, &collider);
        collider.m_Body = nullptr;
        body->ApplyMass();
    }
}

// --- The step -----------------------------------------------------------------------------------------

void PhysicsWorld::OnFrameBegin() {
    for (BodyStepPoses& poses : m_StepPoses) {
        BodyPose now = BodyPose::Of(poses.Body->GetTransform());
        // A pose that differs from the last step's end means the transform was moved since.
        // Setting both ends to the new pose stops drawing from blending across the jump.
        if (now != poses.After) poses.Before = poses.After = now;
    }
}

// Runs one physics step; the order of the phases matters. Pending components join before
// transforms are read, and step ends are recorded after WriteBack has moved the transforms.
// Contacts go out last, with m_Stepping cleared, so what they trigger meets finished poses and a
// b2World that is not in the middle of a step.
void PhysicsWorld::OnFixedUpdate(float dt) {
    m_Stepping = true;
    ApplyPending();
    SyncFromTransforms(dt);
    SimulateSubSteps(dt);
    WriteBack();
    RecordStepEnds();
    m_Overlaps.Update(m_Box2D, m_Bodies, m_Settings, m_Contacts);
    ++m_StepCount;
    m_Stepping = false;
    m_Contacts.Flush();
}

void PhysicsWorld::SyncFromTransforms(float dt) {
    for (RigidBody* body : m_Bodies) {
        Transform& t = body->GetTransform();
        b2Body* b = body->m_Body;
        bool placed = false;
        if (body->m_IsKinematic) {
            // Moved by code: reach the transform's pose by velocity across this step.
            PlaneFrame target = PlaneFrame::Of(t);
            Vec2 move = target.Position - FromB2(b->GetPosition());
            // The remainder picks the shorter way round: from -3.1 to 3.1 radians the plain
            // difference is 6.2, but the turn becomes about -0.083.
            float turn = std::remainder(target.Angle - b->GetAngle(), 2.0f * std::numbers::pi_v<float>);
            // Too far to sweep: the body is placed at the target, and its velocity is zeroed so
            // that it does not run on past it.
            if (move.Length() > m_Settings.KinematicTeleportDistance) {
                b->SetTransform(ToB2(target.Position), target.Angle);
                move = {}, turn = 0;
                placed = true;
            }
            // Moving 0.1 units in a step of 0.02 seconds gives 5 units per second. The division
            // needs a dt above zero.
            b->SetLinearVelocity(ToB2(move / dt));
            b->SetAngularVelocity(turn / dt);
        } else if (t.Position() != body->m_SyncedPosition || t.Rotation() != body->m_SyncedRotation) {
            // Placed by code since the last step: the body jumps there, keeping its velocity.
            PlaneFrame at = PlaneFrame::Of(t);
            b->SetTransform(ToB2(at.Position), at.Angle);
            b->SetAwake(true);
            body->m_SyncedPosition = t.Position();
            body->m_SyncedRotation = t.Rotation();
            body->m_SyncedAngle = at.Angle;
            placed = true;
        }
        StartStepPoses(*body, placed);
        SyncShapes(*body);
    }
    for (std::size_t i = 0; i < m_StaticColliders.size(); ++i) SyncStaticCollider(*m_StaticColliders[i]);
    for (Rope* rope : m_Ropes) rope->FollowTargets(dt);
}

// Reshapes colliders that are marked dirty or whose frame relative to the body changed, such as a
// child object moved or scaled by code. Mass is recomputed once after the loop, not for each
// collider.
void PhysicsWorld::SyncShapes(RigidBody& body) {
    bool changed = false;
    for (Collider* c : body.m_Colliders) {
        PlaneFrame frame =
            &c->Owner() == &body.Owner()
                ? OwnShapeFrame(c->GetTransform())
                : PlaneFrame::Of(body.GetTransform()).Relative(PlaneFrame::Of(c->GetTransform()));
        if (!c->m_ShapeDirty && SameShapeFrame(frame, c->m_ShapeFrame)) continue;
        ColliderFixtures::Reshape(*c, *body.m_Body, frame);
        changed = true;
    }
    if (changed) body.ApplyMass();
}

void PhysicsWorld::SyncStaticCollider(Collider& collider) {
    b2Body* b = collider.m_StaticBody;
    PlaneFrame frame = PlaneFrame::Of(collider.GetTransform());
    // SetTransform stores the given position and angle, so a collider that has not moved compares
    // equal here and wakes nobody.
    if (ToB2(frame.Position) != b->GetPosition() || frame.Angle != b->GetAngle()) {
        WakeQuery wake{m_Box2D.GetContactManager().m_broadPhase};
        wake.Around(*b);  // what rested on it where it was
        b->SetTransform(ToB2(frame.Position), frame.Angle);
        wake.Around(*b);  // what it arrives on
    }
    PlaneFrame shape{{}, 0, frame.Scale};
    if (collider.m_ShapeDirty || !SameShapeFrame(shape, collider.m_ShapeFrame))
        ColliderFixtures::Reshape(collider, *b, shape);
}

void PhysicsWorld::SimulateSubSteps(float dt) {
    // With a dt of 0.02 and 4 sub-steps, h is 0.005. SubSteps has to be at least 1: FromJson
    // checks that, while settings filled in by code have to see to it themselves.
    float h = dt / static_cast<float>(m_Settings.SubSteps);
    for (int i = 0; i < m_Settings.SubSteps; ++i) {
        // Ropes run before each Box2D step with the same h, so both advance through dt together.
        for (std::size_t r = 0; r < m_Ropes.size(); ++r) m_Ropes[r]->RunSubsteps(h);
        m_Box2D.Step(h, m_Settings.VelocityIterations, m_Settings.PositionIterations);
    }
    m_Box2D.ClearForces();
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a child body's pose is not moved again by its parent's.
    for (RigidBody* body : m_Bodies) {
        b2Body* b = body->m_Body;
        // Kinematic bodies follow their transforms and are not written back; a sleeping body has
        // not moved in the simulation.
        if (body->m_IsKinematic || !b->IsAwake()) continue;
        Transform& t = body->GetTransform();
        Vec2 p = FromB2(b->GetPosition());
        // Box2D knows no depth, so z is kept from the last synced position. An unchanged position
        // is not written at all.
        if (p != body->m_SyncedPosition.XY()) t.SetPosition(Vec3(p, body->m_SyncedPosition.z));
        float angle = b->GetAngle();
        if (angle != body->m_SyncedAngle)
            t.SetRotation(Quat::FromZ((angle - body->m_SyncedAngle) * Rad2Deg) * body->m_SyncedRotation);
        body->m_SyncedPosition = t.Position();
        body->m_SyncedRotation = t.Rotation();
        body->m_SyncedAngle = angle;
    }
}

// A smoothed body is drawn from where the last step left it, unless it jumped: then from where it landed.
void PhysicsWorld::StartStepPoses(const RigidBody& body, bool jumped) {
    if (body.m_StepPosesIndex < 0) return;
    BodyStepPoses& poses = m_StepPoses[static_cast<std::size_t>(body.m_StepPosesIndex)];
    poses.Before = jumped ? BodyPose::Of(body.GetTransform()) : poses.After;
}

// The pose each smoothed body ends the step in: for a kinematic body, where code put its transform.
void PhysicsWorld::RecordStepEnds() {
    for (BodyStepPoses& poses : m_StepPoses) poses.After = BodyPose::Of(poses.Body->GetTransform());
}

// Shapes and ropes on this object are filtered again under the new layer; child objects are not
// visited.
void PhysicsWorld::OnLayerChanged(SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()))
            for (b2Fixture* f : c->m_Fixtures) f->Refilter();
        if (auto* rope = dynamic_cast<Rope*>(component.get())) rope->Refilter();
    }
}

// Reached when Box2D destroys a joint together with one of its bodies, and from the destructor. A
// joint without an owner is passed over.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (JointOwner* owner = JointOwner::Of(*joint)) owner->JointGone(joint);
}

}  // namespace Engine
