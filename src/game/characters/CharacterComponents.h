// Registers the character component types with their authored fields for scene and template files:
// "HumanoidElement" (the animator element's fields, m_OffsetRotation, m_RagDollTriggerTime,
// m_RagDollComponent), "RoleElement" (those and m_SkinRoots), "WomanElement", "RagDollComponent" and
// "PuppetRig". Call once per registry, after the level-play types it inherits from.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterCharacterComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
