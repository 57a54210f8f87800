#include "game/hints/HintComponents.h"

#include "engine/TypeRegistry.h"
#include "game/hints/TipController.h"

namespace GameMain {

void RegisterHintComponents(Engine::TypeRegistry& types) {
    using T = TipController;
    types.Register<TipController>("TipController")
        .Field("m_TipHand", &T::m_TipHand)
        .Field("m_BoltTipSpriteRenderer", &T::m_BoltTipSpriteRenderer)
        .Field("m_TipIntervals", &T::m_TipIntervals)
        .Field("m_HandleElements", &T::m_HandleElements)
        .Field("m_TipEtras", &T::m_TipEtras);
}

}  // namespace GameMain
