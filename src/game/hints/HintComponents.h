// Registers the hint player's component type with its authored fields for scene and template files.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

// "TipController" (m_TipHand, m_BoltTipSpriteRenderer, m_TipIntervals, m_HandleElements, m_TipEtras).
void RegisterHintComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
