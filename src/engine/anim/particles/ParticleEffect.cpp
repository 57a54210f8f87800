/*
 * Simulates particles in a capped array: each update ages and moves the living, then works out
 * which bursts and how much of the steady rate fall into the time step, and spawns them. The
 * emission clock (m_CycleTime, m_CycleFresh, m_RateEmitted) restarts with Play and with each loop.
 * Stopping ends emission only, unless the particles are cleared too.
 */
#include "engine/anim/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleEffect::OnCreate() {
    SortKeys(m_SizeOverLife);
    SortKeys(m_ColorOverLife);
    Reserve();
}

void ParticleEffect::OnEnable() {
    if (m_PlayOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    Stop(true);
}

void ParticleEffect::OnUpdate() {
    Simulate(GetTime().DeltaTime);
}

void ParticleEffect::Reserve() {
    // A negative cap is raised to 0 first, as the cast to an unsigned size would turn it into a
    // huge one.
    m_Particles.reserve(static_cast<size_t>(std::max(0, m_MaxParticles)));
}

void ParticleEffect::Play() {
    // Playing again while emitting does not restart the cycle.
    if (m_Emitting) return;
    Reserve();
    m_Emitting = true;
    m_CycleFresh = true;
    m_CycleTime = 0;
    m_RateEmitted = 0;
}

void ParticleEffect::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Emit(int count) {
    // Particles beyond the cap are dropped, not queued.
    for (int i = 0; i < count && ParticleCount() < m_MaxParticles; ++i) Spawn();
}

Mat4 ParticleEffect::ParticleToWorld() const {
    return m_SimulationSpace == ParticleSpace::World ? Mat4{} : GetTransform().LocalToWorld();
}

void ParticleEffect::Simulate(float dt) {
    // Particles born this frame start at age 0, so they are emitted after the others have moved.
    AgeParticles(dt);
    AdvanceEmission(dt);
}

void ParticleEffect::AgeParticles(float dt) {
    const Vec3 worldGravity{m_Gravity.x, m_Gravity.y, 0};
    // Gravity is authored in world axes, so for local simulation it is turned into the object's
    // axes, anew each step because the object may rotate.
    const Vec2 gravity = m_SimulationSpace == ParticleSpace::World
                             ? m_Gravity
                             : GetTransform().InverseTransformDirection(worldGravity).XY();
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap and i stays put, so that one is aged next. Removal
            // is cheap but does not keep the order of birth.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.Velocity += gravity * dt;
        p.Position += Vec3(p.Velocity * dt);
        p.Rotation += p.AngularVelocity * dt;
        ShowAtAge(p);
        ++i;
    }
}

void ParticleEffect::AdvanceEmission(float dt) {
    if (!m_Emitting) return;
    if (m_Duration <= 0) {
        // A cycle of no length is one instant: its bursts at 0, and no more.
        EmitBetween(0, 0);
        m_Emitting = false;
        return;
    }
    float from = m_CycleTime;
    float to = m_CycleTime + dt;
    // Splits a step at each cycle end. With a duration of 1, a looping step from 0.9 to 1.2 emits
    // for 0.9 to 1, then for 0 to 0.2.
    for (;;) {
        EmitBetween(from, std::min(to, m_Duration));
        if (to < m_Duration) break;
        if (!m_Looping) {
            m_Emitting = false;
            break;
        }
        to -= m_Duration;
        from = 0;
        m_CycleFresh = true;
        m_RateEmitted = 0;
    }
    m_CycleTime = std::min(to, m_Duration);
}

void ParticleEffect::EmitBetween(float from, float to) {
    for (const ParticleBurst& burst : m_Bursts) {
        // A burst exactly at `from` already fired in the step that ended there. Only a fresh cycle
        // includes its start, or bursts at 0 would never fire.
        const bool reached = burst.Time > from || (m_CycleFresh && burst.Time >= from);
        if (reached && burst.Time <= to) Emit(burst.Count);
    }
    m_CycleFresh = false;
    // Counted from the cycle's start, so frame lengths do not change how many are born.
    const int due = static_cast<int>(std::floor(std::max(0.0f, m_EmissionRate) * to + 1e-4f));
    Emit(due - m_RateEmitted);
    // Counts what was due even if the cap blocked it, so the shortfall is not made up later.
    m_RateEmitted = std::max(m_RateEmitted, due);
}

void ParticleEffect::Spawn() {
    Particle p;
    const float angle = (m_Direction + Between(-m_SpreadAngle / 2, m_SpreadAngle / 2)) * Deg2Rad;
    const float speed = Between(m_StartSpeedMin, m_StartSpeedMax);
    Vec3 velocity{std::cos(angle) * speed, std::sin(angle) * speed, 0};
    // The square root spreads births evenly over the disc: a quarter of the area lies within half
    // the radius, and 0.25 gives 0.5.
    const float radius = m_ShapeRadius > 0 ? m_ShapeRadius * std::sqrt(GetWorld().GetRandom().Value()) : 0;
    const float around = m_ShapeRadius > 0 ? Between(0, 360) * Deg2Rad : 0;
    Vec3 offset{std::cos(around) * radius, std::sin(around) * radius, 0};
    // World particles take the object's place and direction at birth only, so they stay behind
    // when it moves; local ones follow through ParticleToWorld.
    if (m_SimulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        velocity = t.TransformDirection(velocity);
        offset = t.Position() + t.TransformDirection(offset);
    }
    p.Position = offset;
    p.Velocity = velocity.XY();
    // The lower bound keeps the division by Lifetime in ShowAtAge away from zero.
    p.Lifetime = std::max(1e-3f, Between(m_LifetimeMin, m_LifetimeMax));
    p.StartSize = Between(m_StartSizeMin, m_StartSizeMax);
    p.Rotation = Between(m_StartRotationMin, m_StartRotationMax);
    p.AngularVelocity = Between(m_AngularSpeedMin, m_AngularSpeedMax);
    ShowAtAge(p);
    m_Particles.push_back(p);
}

void ParticleEffect::ShowAtAge(Particle& p) const {
    const float life = p.Age / p.Lifetime;
    p.Size = p.StartSize * EvaluateKeys(m_SizeOverLife, life, 1.0f);
    p.Tint = Multiply(m_StartColor, EvaluateKeys(m_ColorOverLife, life, Color::White()));
}

float ParticleEffect::Between(float min, float max) {
    // Equal bounds draw no number, so such a setting does not advance the world's random sequence.
    if (min == max) return min;
    return GetWorld().GetRandom().Range(std::min(min, max), std::max(min, max));
}

}  // namespace Engine
