/*
 * Enters the component's class in the type registry under the name that scene files use.
 */
#include "game/platform/PlatformComponents.h"

#include "engine/TypeRegistry.h"
#include "game/platform/PlatformComponent.h"

namespace GameMain {

void RegisterPlatformComponents(Engine::TypeRegistry& types) {
    types.Register<PlatformComponent>("PlatformComponent");
}

}  // namespace GameMain
