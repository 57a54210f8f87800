#include "engine/behaviour/BehaviourTask.h"

#include <cassert>

#include "engine/World.h"
#include "engine/behaviour/BehaviourTree.h"

namespace Engine {

TaskStatus BehaviourTask::Tick() {
    if (!m_Running) {
        m_Running = true;
        OnStart();
    }
    const TaskStatus status = OnUpdate();
    // Aborted from inside its own update (the tree was disabled): the abort already ended it, and the
    // callers up the tree must not go on to start anything else.
    if (!m_Running) return TaskStatus::Running;
    if (status != TaskStatus::Running) {
        m_Running = false;
        OnEnd();
    }
    return status;
}

void BehaviourTask::Abort() {
    if (!m_Running) return;
    AbortChildren();
    m_Running = false;
    OnEnd();
}

BehaviourTree& BehaviourTask::Tree() const {
    assert(m_Tree && "a task reaches its tree only once the tree has taken it");
    return *m_Tree;
}

SceneObject& BehaviourTask::Owner() const {
    return Tree().Owner();
}

const Time& BehaviourTask::GetTime() const {
    return Tree().GetTime();
}

}  // namespace Engine
