// Teaches scene files the drawing components: "Camera", "SpriteRenderer", "ShapeRenderer",
// "TextRenderer", "LineRenderer" and "ParticleRenderer", with the renderer fields they share.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers the drawing components; call once per registry at start-up.
void RegisterRenderComponents(TypeRegistry& types);

}  // namespace Engine
