/*
 * Adds three component types to the registry it is given, under the names that scene files use.
 * Only m_SaveTime is bound to a member, so the other two types take no authored field from here.
 */
#include "game/shell/ShellComponents.h"

#include "engine/TypeRegistry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {

void RegisterShellComponents(Engine::TypeRegistry& types) {
    types.Register<GameSettingComponent>("GameSettingComponent")
        .Field("m_SaveTime", &GameSettingComponent::m_SaveTime);
    types.Register<GameDataTableComponent>("GameDataTableComponent");
    types.Register<Framework::ProcedureComponent>("ProcedureComponent");
}

}  // namespace GameMain
