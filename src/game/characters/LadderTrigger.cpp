/*
 * Passes a hero found on the entering collider's own object to the zone's listeners and ignores
 * other colliders.
 */
#include "game/characters/LadderTrigger.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/RoleElement.h"

namespace GameMain {

void LadderTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (RoleElement* hero = other.Owner().GetComponent<RoleElement>()) m_TriggerAction.Invoke(*hero);
}

}  // namespace GameMain
