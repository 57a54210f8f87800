// Registration of the shell's component types for scene files: "GameSettingComponent" (authored field
// "m_SaveTime"), "GameDataTableComponent" and the procedure host "ProcedureComponent".
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterShellComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
