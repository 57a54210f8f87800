// One live particle of a ParticleEffect, as the effect simulates it and the renderer draws it.
// Owned by its effect's fixed-capacity array; valid until the effect's next update.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct Particle {
    Vec3 Position;              // in the effect's simulation space (see ParticleEffect::ParticleToWorld)
    Vec2 Velocity;              // units per second
    float Rotation = 0;         // degrees about z
    float AngularVelocity = 0;  // degrees per second
    float StartSize = 0;        // size when born
    float Size = 0;             // diameter now, after the size over life
    Color Tint;                 // colour now, after the colour over life
    float Age = 0;              // seconds since birth
    float Lifetime = 1;         // seconds it lives
};

}  // namespace Engine
