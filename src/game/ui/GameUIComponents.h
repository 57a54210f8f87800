// Registration of the form layer's types for form files: "BaseForm", "SceneWaitForm" ("m_LineSpeed",
// "m_EffectImage"), "FormGroupHelper", "UICanvasAdapter" ("m_CanvasScaler") and "RaycastGraphic" (the
// Graphic fields). The game's own forms register through RegisterGameForms (game/ui/forms).
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterGameUIComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
