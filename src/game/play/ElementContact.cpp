/*
 * Answers the two questions behind a contact: whether both objects share a tag, and which
 * interaction element the touching collider belongs to.
 */
#include "game/play/ElementContact.h"

#include "engine/SceneObject.h"

namespace GameMain {

bool ElementContact::HasSameTag(const Engine::Component& element, const Engine::Collider& other) {
    return other.Owner().Tag() == element.Owner().Tag();
}

BaseInteractionElement* ElementContact::FindTarget(const Engine::Collider& other) {
    return other.Owner().GetComponentInParent<BaseInteractionElement>();
}

}  // namespace GameMain
