/*
 * Passes binding, aborting and resetting on to the children in the order they were added.
 */
#include "engine/behaviour/ParentTask.h"

#include <cassert>

namespace Engine {

void ParentTask::AddChild(std::unique_ptr<BehaviourTask> child) {
    assert(!IsRunning() && (!m_Decorator || m_Children.empty()));
    // A parent not yet bound has no tree to hand on; its own Bind reaches this child later.
    if (m_Tree) child->Bind(*m_Tree);
    m_Children.push_back(std::move(child));
}

void ParentTask::Bind(BehaviourTree& tree) {
    BehaviourTask::Bind(tree);
    for (auto& child : m_Children) child->Bind(tree);
}

void ParentTask::AbortChildren() {
    for (auto& child : m_Children) child->Abort();
}

void ParentTask::Reset() {
    BehaviourTask::Reset();
    for (auto& child : m_Children) child->Reset();
}

}  // namespace Engine
