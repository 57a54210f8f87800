/*
 * Registers the level-play components under string names and binds authored fields to member
 * pointers where a type has them.
 */
#include "game/play/PlayComponents.h"

#include "engine/TypeRegistry.h"
#include "game/play/AnimatorElement.h"
#include "game/play/BaseHandleElement.h"
#include "game/play/CameraController.h"
#include "game/play/EffectEntity.h"
#include "game/play/InputController.h"

namespace GameMain {

void RegisterPlayComponents(Engine::TypeRegistry& types) {
    types.Register<BaseInteractionElement>("BaseInteractionElement")
        .Field("m_Trigger", &BaseInteractionElement::m_Trigger)
        .Field("m_Rigidbody", &BaseInteractionElement::m_Rigidbody);
    // Inherit names its base by string, so the text must match the name under which
    // BaseInteractionElement is registered above.
    types.Register<AnimatorElement>("AnimatorElement")
        .Inherit("BaseInteractionElement")
        .Field("m_Animator", &AnimatorElement::m_Animator);
    types.Register<BaseHandleElement>("BaseHandleElement");
    types.Register<InputController>("InputController");
    types.Register<CameraController>("CameraController");
    types.Register<EffectEntity>("EffectEntity");
}

}  // namespace GameMain
