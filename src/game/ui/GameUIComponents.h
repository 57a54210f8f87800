// Registration of the game's form types for form files: "BaseForm", "MainForm" and "SceneWaitForm"
// ("m_LineSpeed", "m_EffectImage"), "FormGroupHelper", "UICanvasAdapter" ("m_CanvasScaler") and
// "RaycastGraphic" (the Graphic fields).
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterGameUIComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
