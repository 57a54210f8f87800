// Registers the mechanisms' component types and the leaf tasks of the characters' behaviour trees, with
// their authored fields, for scene and template files.
#pragma once

namespace Engine {
class BehaviourTaskRegistry;
class TypeRegistry;
}  // namespace Engine

namespace GameMain {

// "BoltElement", "BoltParallelElement", "BoltParallelPin", "CoinElement", "TreasureElement",
// "StoneElement", and the tasks of MechanismTasks.h. The play components must be registered first: the
// elements inherit their bases' fields.
void RegisterMechanismComponents(Engine::TypeRegistry& types, Engine::BehaviourTaskRegistry& tasks);

}  // namespace GameMain
