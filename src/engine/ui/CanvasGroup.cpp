/*
 * Walks from the object up to the root and refuses at the first enabled group that is not
 * interactable; no such group means yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->Enabled() && !group->m_Interactable)
                return false;
    return true;
}

}  // namespace Engine
