// Registers the level-play component types with their authored fields for scene and template files:
// the element bases (for the kinds that inherit their fields), the level's input switch and camera, and
// the effect entity's logic.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

// "BaseInteractionElement" (m_Trigger, m_Rigidbody), "AnimatorElement" (those and m_Animator),
// "BaseHandleElement", "InputController", "CameraController", "EffectEntity".
void RegisterPlayComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
