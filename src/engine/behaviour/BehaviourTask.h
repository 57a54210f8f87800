// One node of a behaviour tree: a leaf the game writes (an action or a condition), or one of the runtime's
// composites and decorators. Owned by its parent task, or by its BehaviourTree when it is the root.
#pragma once

#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace Engine {

class BehaviourTree;
struct Time;

enum class TaskStatus { Running, Success, Failure };

class BehaviourTask : public Object {
public:
    ~BehaviourTask() override = default;

    // One tick: OnStart first if the task is not running yet, then OnUpdate, then OnEnd if that completed
    // it. A task is started anew each time it is reached after it completed, so a task that always
    // completes at once starts on every tick it is run. Only OnReset undoes what a start remembers.
    TaskStatus Tick();
    // Ends a running task early, its running children first; each gets OnEnd. Nothing if not running.
    void Abort();
    bool IsRunning() const { return m_Running; }

    // The tree this task belongs to; set when the tree takes its root. Not allowed before that.
    BehaviourTree& Tree() const;
    // The object that runs the tree, and its components.
    SceneObject& Owner() const;
    template <class T>
    T* GetComponent() const {
        return Owner().GetComponent<T>();
    }
    const Time& GetTime() const;

protected:
    BehaviourTask() = default;

    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnEnd() {}
    // Only BehaviourTree::ResetTasks calls this: forget what the task kept across its starts.
    virtual void OnReset() {}

private:
    friend class BehaviourTree;
    friend class ParentTask;

    virtual void Bind(BehaviourTree& tree) { m_Tree = &tree; }
    virtual void AbortChildren() {}
    virtual void Reset() { OnReset(); }

    BehaviourTree* m_Tree = nullptr;
    bool m_Running = false;
};

}  // namespace Engine
