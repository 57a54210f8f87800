// Registers the hint player's component type, and the wrong move authored beside a level's solution, with
// their authored fields for scene and template files.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

// "TipController" (m_TipHand, m_BoltTipSpriteRenderer, m_TipIntervals, m_HandleElements, m_TipEtras) and
// "WrongMove" (m_HandleElements, m_Intervals).
void RegisterHintComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
