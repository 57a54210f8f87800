// Registers the fluid sources, molecules and passes with the scene loader.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterFluidComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
