// Registration of the platform component's type for scene files: "PlatformComponent".
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterPlatformComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
