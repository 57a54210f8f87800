/*
 * Builds a chain of circle bodies in a Box2D world and keeps its joints in step with what is torn
 * or attached. Build lays the particles from the anchor to the end, joins neighbours and ties the
 * attachments. Later changes set dirty flags that RebuildConstraints and ApplyPendingChanges carry
 * out. Links and joints share an index: link i joins particles i and i + 1 and is held by joint i.
 */
#include "engine/physics/Rope.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RopeAttachment.h"

namespace Engine {

namespace {

// The curve passes through its middle points: t = 0 gives p1 and t = 1 gives p2, while p0 and p3
// only shape the tangents.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

Vec2 Rope::ParticlePosition(int index) const {
    if (index < 0 || index >= ParticleCount()) return {};
    return FromB2(m_Particles[static_cast<size_t>(index)]->GetPosition());
}

bool Rope::Tear(int index) {
    if (index < 0 || index >= static_cast<int>(m_Links.size())) return false;
    RopeLink& link = m_Links[static_cast<size_t>(index)];
    if (link.Torn) return false;
    link.Torn = true;
    m_ConstraintsDirty = true;
    return true;
}

void Rope::RebuildConstraints() {
    m_ConstraintsDirty = false;
    if (!m_Box2D) return;
    // Tethers are checked before the link joints. A negative particle index counts from the loose
    // end: with 14 particles, -1 is particle 13. One torn link before that particle is enough to
    // drop its tether.
    for (RopeAttachment* a : m_Attachments)
        if (a->m_Tether && !WholeUpTo(a->m_Particle < 0 ? ParticleCount() + a->m_Particle : a->m_Particle))
            LetGo(a->m_Tether);
    for (std::size_t i = 0; i < m_Links.size(); ++i) {
        b2Joint*& joint = m_LinkJoints[i];
        if (m_Links[i].Torn && joint) {
            m_Box2D->DestroyJoint(joint);
            joint = nullptr;
        } else if (!m_Links[i].Torn && !joint) {
            b2Body& a = *m_Particles[static_cast<size_t>(m_Links[i].ParticleA)];
            b2Body& b = *m_Particles[static_cast<size_t>(m_Links[i].ParticleB)];
            joint = MakeRevoluteAt(a, b, FromB2(0.5f * (a.GetPosition() + b.GetPosition())));
        }
    }
}

int Rope::AddSubstepCallback(SubstepCallback callback) {
    // Adding to m_Callbacks during a run could reallocate it and move the function that is being
    // called, so new entries wait in a second list.
    int handle = m_NextHandle++;
    (m_Running ? m_AddedDuringRun : m_Callbacks).push_back({handle, std::move(callback)});
    return handle;
}

void Rope::RemoveSubstepCallback(int handle) {
    std::erase_if(m_AddedDuringRun, [&](const Callback& c) { return c.Handle == handle; });
    // Handles start at 1, which leaves 0 free to mark an entry as removed.
    for (Callback& c : m_Callbacks)
        if (c.Handle == handle) c.Handle = 0;  // the running one stays alive until its call returns
    if (!m_Running) std::erase_if(m_Callbacks, [](const Callback& c) { return c.Handle == 0; });
}

void Rope::RunSubsteps(float dt) {
    m_Running = true;
    for (std::size_t i = 0; i < m_Callbacks.size(); ++i)
        if (m_Callbacks[i].Handle != 0) m_Callbacks[i].Call(*this, dt);
    m_Running = false;
    std::erase_if(m_Callbacks, [](const Callback& c) { return c.Handle == 0; });
    for (Callback& c : m_AddedDuringRun) m_Callbacks.push_back(std::move(c));
    m_AddedDuringRun.clear();
    // Links torn by a callback part here, before RunSubsteps returns.
    if (m_ConstraintsDirty) RebuildConstraints();
}

void Rope::SetPhase(int phase) {
    m_Phase = phase;
    Refilter();
}

void Rope::Refilter() {
    // Box2D keeps the filter decision for existing contacts, so a new phase takes effect on them
    // only after refiltering.
    for (b2Body* particle : m_Particles)
        for (b2Fixture* f = particle->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Each piece ends on its own last particle, and PieceEnds holds the point count reached there.
// With 5 particles, link 1 torn and 4 samples per link, the pieces are particles 0-1 and 2-4, with
// 5 and 9 points, and PieceEnds is 5, 14.
void Rope::BuildPolyline(RopePolyline& out, int samplesPerLink) const {
    out.Clear();
    int count = ParticleCount();
    samplesPerLink = std::max(1, samplesPerLink);
    int start = 0;
    for (int end = 0; end < count; ++end) {
        // The last particle has no link after it, so testing for it first keeps the index inside
        // m_Links.
        bool pieceEnds = end == count - 1 || m_Links[static_cast<size_t>(end)].Torn;
        if (!pieceEnds) continue;
        for (int j = start; j < end; ++j) {
            // Neighbours are clamped to the piece, so a curve does not bend towards particles
            // beyond a tear.
            Vec2 p0 = ParticlePosition(std::max(j - 1, start)), p1 = ParticlePosition(j);
            Vec2 p2 = ParticlePosition(j + 1), p3 = ParticlePosition(std::min(j + 2, end));
            for (int s = 0; s < samplesPerLink; ++s)
                out.Points.push_back(
                    CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(samplesPerLink)));
        }
        out.Points.push_back(ParticlePosition(end));
        out.PieceEnds.push_back(static_cast<int>(out.Points.size()));
        start = end + 1;
    }
}

void Rope::OnEnable() {
    m_Physics = PhysicsWorld::FindFor(*this);
    if (m_Physics) m_Physics->AddRope(*this);
}

void Rope::OnDisable() {
    if (m_Physics) m_Physics->RemoveRope(*this);
    m_Physics = nullptr;
}

// --- Building and taking down -------------------------------------------------------------------------

Vec2 Rope::EndPosition() const {
    // A target attached to the last particle wins over m_End, and hanging straight down by
    // m_Length is the fallback.
    for (RopeAttachment* a : m_Attachments)
        if (a->m_Particle == -1 && a->Target()) return a->Target()->Position().XY();
    if (m_End) return m_End->Position().XY();
    Transform& anchor = m_Anchor ? *m_Anchor : GetTransform();
    return anchor.Position().XY() - Vec2{0, m_Length};
}

void Rope::Build(b2World& world) {
    m_BuildPending = false;
    m_Box2D = &world;
    Transform& anchor = m_Anchor ? *m_Anchor : GetTransform();
    Vec2 from = anchor.Position().XY(), to = EndPosition();
    // The lower limit keeps the division below away from zero.
    float spacing = std::max(m_ParticleSpacing, 2.0f * b2_linearSlop);
    // A distance of 2 at spacing 0.15 is 13.3, rounded to 13 links and 14 particles, so the real
    // link length becomes 2 / 13, about 0.154.
    int links = std::max(1, static_cast<int>(std::lround(Vec2::Distance(from, to) / spacing)));
    b2CircleShape circle;
    circle.m_radius = std::max(m_ParticleRadius, b2_linearSlop);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    // Mass divided by the circle's area, so that Box2D arrives at m_ParticleMass for each
    // particle.
    fixture.density = m_ParticleMass / (std::numbers::pi_v<float> * circle.m_radius * circle.m_radius);
    fixture.friction = 0.3f;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(&m_FixtureOwner);
    for (int i = 0; i <= links; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ToB2(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(links)));
        def.linearDamping = std::max(0.0f, m_Drag);
        def.angularDamping = 1;
        b2Body* particle = world.CreateBody(&def);
        particle->CreateFixture(&fixture);
        m_Particles.push_back(particle);
    }
    m_AnchorBody = &BodyFor(anchor, from);
    m_AnchorPoint = from;
    m_LinkLength = Vec2::Distance(from, to) / static_cast<float>(links);
    m_AnchorJoint = MakeRevoluteAt(*m_AnchorBody, *m_Particles.front(), from);
    for (int i = 0; i < links; ++i) {
        m_Links.push_back({i, i + 1, false});
        b2Body& a = *m_Particles[static_cast<size_t>(i)];
        b2Body& b = *m_Particles[static_cast<size_t>(i) + 1];
        m_LinkJoints.push_back(MakeRevoluteAt(a, b, FromB2(0.5f * (a.GetPosition() + b.GetPosition()))));
    }
    // Attachments added before the build were only listed, since Attach does nothing until
    // particles exist. This comes after the anchor and link length are set, because Tether uses
    // both.
    for (RopeAttachment* a : m_Attachments) Attach(*a);
    m_AttachmentsDirty = false;
}

void Rope::ApplyPendingChanges() {
    if (m_ConstraintsDirty) RebuildConstraints();
    if (!m_AttachmentsDirty || !IsBuilt()) return;
    m_AttachmentsDirty = false;
    // Only attachments without a joint are tied, so those still holding are left undisturbed.
    for (RopeAttachment* a : m_Attachments)
        if (!a->m_Joint) Attach(*a);
}

b2Body& Rope::BodyFor(Transform& target, Vec2 at) {
    auto* body = target.Owner().GetComponentInParent<RigidBody>();
    if (body && body->Box2DBody()) return *body->Box2DBody();
    // With no rigid body to hold on to, a kinematic body stands in for the transform, and
    // FollowTargets moves it.
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = ToB2(at);
    b2Body* follower = m_Box2D->CreateBody(&def);
    m_Followers.push_back({follower, &target});
    return *follower;
}

void Rope::Attach(RopeAttachment& attachment) {
    if (!IsBuilt()) return;
    // Old joints go first, so attaching again never leaves two holding the same load.
    LetGo(attachment.m_Joint);
    LetGo(attachment.m_Tether);
    Transform* target = attachment.Target();
    int index = attachment.m_Particle < 0 ? ParticleCount() + attachment.m_Particle : attachment.m_Particle;
    if (!target || index < 0 || index >= ParticleCount()) return;
    // The particle is held at the target's own point, wherever the particle is now.
    Vec2 at = target->Position().XY();
    b2Body& particle = *m_Particles[static_cast<size_t>(index)];
    b2Body& body = BodyFor(*target, at);
    b2RevoluteJointDef def;
    def.bodyA = &particle;
    def.bodyB = &body;
    // localAnchorA keeps its default of zero, so the particle is held by its centre.
    def.localAnchorB = body.GetLocalPoint(ToB2(at));
    attachment.m_Joint = MakeRevolute(def);
    Tether(attachment, body, at, index);
}

void Rope::Tether(RopeAttachment& attachment, b2Body& body, Vec2 at, int particle) {
    // A load on the anchor's own body needs no tether, and a torn chain must not go on holding its
    // load through one.
    if (!m_AnchorBody || &body == m_AnchorBody || !WholeUpTo(particle)) return;
    // As long as the chain up to the particle at rest; never shorter than the load hangs now.
    const float length = std::max(m_LinkLength * static_cast<float>(particle), Vec2::Distance(m_AnchorPoint, at));
    attachment.m_Tether = MakeTether(*m_AnchorBody, m_AnchorPoint, body, at, length);
}

bool Rope::WholeUpTo(int particle) const {
    // Reaching particle 3 depends on links 0, 1 and 2; particle 0 depends on none.
    for (int i = 0; i < particle && i < static_cast<int>(m_Links.size()); ++i)
        if (m_Links[static_cast<size_t>(i)].Torn) return false;
    return true;
}

void Rope::LetGo(b2Joint*& joint) {
    if (joint && m_Box2D) m_Box2D->DestroyJoint(joint);
    joint = nullptr;
}

void Rope::AddAttachment(RopeAttachment& attachment) {
    m_Attachments.push_back(&attachment);
    Attach(attachment);
}

void Rope::RemoveAttachment(RopeAttachment& attachment) {
    LetGo(attachment.m_Joint);
    LetGo(attachment.m_Tether);
    std::erase(m_Attachments, &attachment);
}

void Rope::FollowTargets(float dt) {
    for (Follower& f : m_Followers) {
        Transform* target = f.Target.Get();
        // Covers the whole gap in one step: 0.1 units with dt 0.02 gives a speed of 5. If the
        // target is gone the follower stops. dt must not be zero.
        Vec2 move = target ? target->Position().XY() - FromB2(f.Body->GetPosition()) : Vec2{};
        f.Body->SetLinearVelocity(ToB2(move / dt));
    }
}

// Clears each stored copy of a joint that no longer exists, so that LetGo or Destroy does not hand
// a dead pointer to Box2D.
void Rope::JointGone(const b2Joint* joint) {
    for (b2Joint*& j : m_LinkJoints)
        if (j == joint) j = nullptr;
    if (m_AnchorJoint == joint) m_AnchorJoint = nullptr;
    for (RopeAttachment* a : m_Attachments) {
        if (a->m_Tether == joint) a->m_Tether = nullptr;
        if (a->m_Joint == joint) {
            a->m_Joint = nullptr;
            m_AttachmentsDirty = true;  // the target's body went away; tie again when it is back
        }
    }
}

void Rope::Destroy() {
    if (!m_Box2D) return;
    // Joints first: destroying a body would also take its joints, behind our back.
    for (b2Joint* j : m_LinkJoints)
        if (j) m_Box2D->DestroyJoint(j);
    if (m_AnchorJoint) m_Box2D->DestroyJoint(m_AnchorJoint);
    for (RopeAttachment* a : m_Attachments) {
        LetGo(a->m_Joint);
        LetGo(a->m_Tether);
    }
    // Only the rope's own bodies are destroyed. m_AnchorBody may belong to a RigidBody; if it is a
    // follower, the next loop covers it.
    for (b2Body* p : m_Particles) m_Box2D->DestroyBody(p);
    for (Follower& f : m_Followers) m_Box2D->DestroyBody(f.Body);
    Forget();
}

void Rope::Forget() {
    m_Particles.clear();
    m_Links.clear();
    m_LinkJoints.clear();
    m_AnchorJoint = nullptr;
    m_AnchorBody = nullptr;
    m_Followers.clear();
    // The attachments stay listed with their joints cleared, so a later Build can tie them again.
    for (RopeAttachment* a : m_Attachments) a->m_Joint = a->m_Tether = nullptr;
    m_Box2D = nullptr;
    m_Physics = nullptr;
}

}  // namespace Engine
