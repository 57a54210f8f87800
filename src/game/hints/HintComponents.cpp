/*
 * Ties three component classes to the type and field names used for their authored data. Each
 * field pairs a string with a member pointer, so renaming a member in C++ changes the pointer
 * here, while changing the string changes the authored name.
 */
#include "game/hints/HintComponents.h"

#include "engine/TypeRegistry.h"
#include "game/hints/PlayableController.h"
#include "game/hints/TipController.h"
#include "game/hints/WrongMove.h"

namespace GameMain {

void RegisterHintComponents(Engine::TypeRegistry& types) {
    using T = TipController;
    types.Register<TipController>("TipController")
        .Field("m_TipHand", &T::m_TipHand)
        .Field("m_BoltTipSpriteRenderer", &T::m_BoltTipSpriteRenderer)
        .Field("m_TipIntervals", &T::m_TipIntervals)
        .Field("m_HandleElements", &T::m_HandleElements)
        .Field("m_TipEtras", &T::m_TipEtras);
    // PlayableController tests both players before using them, so either may be left unset; a
    // missing opening one is logged as a warning.
    types.Register<PlayableController>("PlayableController")
        .Field("m_StartCutscenePlayer", &PlayableController::m_StartCutscenePlayer)
        .Field("m_SuccessCutscenePlayer", &PlayableController::m_SuccessCutscenePlayer);
    types.Register<WrongMove>("WrongMove")
        .Field("m_HandleElements", &WrongMove::m_HandleElements)
        .Field("m_Intervals", &WrongMove::m_Intervals)
        .Field("m_TipEtras", &WrongMove::m_TipEtras);
}

}  // namespace GameMain
