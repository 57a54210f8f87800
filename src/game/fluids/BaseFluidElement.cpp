/*
 * Keeps a molecule's reporting apart from its collider: with a solid volume, disabling sets only
 * m_Silenced, which CanTrigger checks before the base class's own rule.
 */
#include "game/fluids/BaseFluidElement.h"

namespace GameMain {

bool BaseFluidElement::VolumeIsSolid() const {
    const Engine::Collider* volume = m_Trigger.Get();
    return volume && !volume->IsTrigger();
}

bool BaseFluidElement::CanTrigger() const {
    return !m_Silenced && BaseInteractionElement::CanTrigger();
}

void BaseFluidElement::DisableTrigger() {
    if (VolumeIsSolid())
        m_Silenced = true;
    else
        BaseInteractionElement::DisableTrigger();
}

void BaseFluidElement::EnableTrigger() {
    // Cleared whichever way the trigger was disabled, so no test of the volume is needed.
    m_Silenced = false;
    BaseInteractionElement::EnableTrigger();
}

}  // namespace GameMain
