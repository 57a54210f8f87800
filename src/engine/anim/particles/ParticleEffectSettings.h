// The authored fields of a ParticleEffect: emission, the particles' start values and their change over
// life. Plain values read from scene files (by these names) and by the effect; code may set them too.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/anim/particles/ParticleKeys.h"

namespace Engine {

enum class ParticleSpace {
    Local,  // particles move with the effect's object
    World,  // particles stay where they were born when the object moves
};

struct ParticleBurst {
    float Time = 0;  // seconds into the emission cycle
    int Count = 0;   // particles emitted at once
};

struct ParticleEffectSettings {
    // Emission.
    float m_Duration = 1;        // seconds of one emission cycle
    bool m_Looping = true;       // the cycle starts again until stopped
    bool m_PlayOnEnable = true;  // plays whenever the object becomes active
    int m_MaxParticles = 100;    // particles alive at most; more are not emitted
    float m_EmissionRate = 10;   // particles per second through the cycle
    std::vector<ParticleBurst> m_Bursts;
    ParticleSpace m_SimulationSpace = ParticleSpace::Local;

    // Start values, each drawn uniformly between its min and max.
    float m_LifetimeMin = 1, m_LifetimeMax = 1;            // seconds
    float m_StartSpeedMin = 1, m_StartSpeedMax = 1;        // units per second
    float m_StartSizeMin = 0.1f, m_StartSizeMax = 0.1f;    // units
    float m_StartRotationMin = 0, m_StartRotationMax = 0;  // degrees
    float m_AngularSpeedMin = 0, m_AngularSpeedMax = 0;    // degrees per second
    Color m_StartColor = Color::White();
    float m_Direction = 90;   // degrees about z in the effect's frame; 90 is up
    float m_SpreadAngle = 0;  // full width in degrees of the cone around the direction
    float m_ShapeRadius = 0;  // particles are born anywhere in this disc around the effect

    // Over life.
    Vec2 m_Gravity;                                 // units per second squared, in the world
    std::vector<ParticleFloatKey> m_SizeOverLife;   // multiplies the start size; none: 1
    std::vector<ParticleColorKey> m_ColorOverLife;  // multiplies the start colour; none: white
};

}  // namespace Engine
