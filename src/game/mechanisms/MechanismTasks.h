// The leaf tasks the characters' behaviour trees are built from: conditions that wait for the player's
// bolts, parallel bolts, ropes and rotary switches or for time, and the walks of a character. Each registers under its class
// name with its authored inputs; the tasks themselves are private to this folder.
#pragma once

namespace Engine {
class BehaviourTaskRegistry;
}

namespace GameMain {

// "BoltConditional", "BoltsConditional", "BoltParallelConditional", "BoltsParallelConditional".
void RegisterBoltTasks(Engine::BehaviourTaskRegistry& tasks);
// "RopesConditional", "RotarySwitchConditional".
void RegisterSwitchTasks(Engine::BehaviourTaskRegistry& tasks);
// "TimeDelayConditional".
void RegisterTimeTasks(Engine::BehaviourTaskRegistry& tasks);
// "HumanoidMoveAction", "RoleMoveAction", "HumanoidMoveConditional".
void RegisterMoveTasks(Engine::BehaviourTaskRegistry& tasks);

}  // namespace GameMain
