// A task with child tasks: a composite (one or more children) or a decorator (exactly one). Owns its
// children; the registry adds them while it builds a tree from a file.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/behaviour/BehaviourTask.h"

namespace Engine {

class ParentTask : public BehaviourTask {
public:
    bool IsDecorator() const { return m_Decorator; }
    // Not allowed while the task runs, nor a second child on a decorator.
    void AddChild(std::unique_ptr<BehaviourTask> child);
    size_t ChildCount() const { return m_Children.size(); }

protected:
    explicit ParentTask(bool decorator) : m_Decorator(decorator) {}

    BehaviourTask& Child(size_t index) const { return *m_Children[index]; }

private:
    void Bind(BehaviourTree& tree) override;
    void AbortChildren() override;
    void Reset() override;

    std::vector<std::unique_ptr<BehaviourTask>> m_Children;
    bool m_Decorator;
};

}  // namespace Engine
