/*
 * Hands each trigger contact of the pin's body to the BoltParallelElement above it; without one,
 * the contact is dropped.
 */
#include "game/mechanisms/BoltParallelPin.h"

#include "engine/SceneObject.h"
#include "game/mechanisms/BoltParallelElement.h"

namespace GameMain {

void BoltParallelPin::OnTriggerEnter(Engine::Collider& other) {
    if (auto* element = GetComponentInParent<BoltParallelElement>()) element->OnPinTriggerEnter(other);
}

}  // namespace GameMain
