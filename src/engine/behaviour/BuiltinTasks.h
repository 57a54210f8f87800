// Registration of the runtime's own task types; private to this folder (the registry's constructor
// calls these). Composites: "Sequence", "Selector", "Parallel". Decorators: "Inverter", "Repeat",
// "UntilSuccess", "UntilFailure". Leaf: "Wait".
#pragma once

namespace Engine {

class BehaviourTaskRegistry;

void RegisterCompositeTasks(BehaviourTaskRegistry& registry);
void RegisterDecoratorTasks(BehaviourTaskRegistry& registry);
void RegisterWaitTask(BehaviourTaskRegistry& registry);

}  // namespace Engine
