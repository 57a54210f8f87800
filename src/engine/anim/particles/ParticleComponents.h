// Teaches scene files the particle effect component and its authored fields.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers "ParticleEffect"; call once per registry at start-up.
void RegisterParticleComponents(TypeRegistry& types);

}  // namespace Engine
