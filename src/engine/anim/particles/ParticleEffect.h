// A particle effect component: emits particles in bursts and over time, moves them under gravity and
// changes their size and colour over their life, in a fixed-capacity array the renderer draws from.
// Random values come from the World's seeded source, so a headless run repeats exactly. Owned by its
// SceneObject; the particle array is owned by the effect.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/particles/Particle.h"
#include "engine/anim/particles/ParticleEffectSettings.h"

namespace Engine {

class ParticleEffect : public Component, public ParticleEffectSettings {
public:
    std::string_view TypeName() const override { return "ParticleEffect"; }

    // Starts an emission cycle; does nothing while one runs. Live particles stay.
    void Play();
    // Ends emission; live particles play out their lives unless cleared.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear() { m_Particles.clear(); }
    // Emits `count` particles now (as many as fit).
    void Emit(int count);

    bool IsEmitting() const { return m_Emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    // The live particles, valid until the next update.
    std::span<const Particle> Particles() const { return m_Particles; }
    // Maps particle positions to the world: the effect's transform in local space, identity in world space.
    Mat4 ParticleToWorld() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Simulate(float dt);
    void AgeParticles(float dt);
    void AdvanceEmission(float dt);
    void EmitBetween(float from, float to);
    void Spawn();
    void Reserve();
    void ShowAtAge(Particle& p) const;
    float Between(float min, float max);

    std::vector<Particle> m_Particles;  // capacity m_MaxParticles, reserved when the effect is made
    bool m_Emitting = false;
    bool m_CycleFresh = false;  // the cycle has not emitted yet, so bursts at its very start are due
    float m_CycleTime = 0;
    int m_RateEmitted = 0;  // particles the rate has emitted in this cycle
};

}  // namespace Engine
