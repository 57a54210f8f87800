// "Sequence", "Selector" and "Parallel".
#include <vector>

#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "engine/behaviour/BuiltinTasks.h"
#include "engine/behaviour/ParentTask.h"

namespace Engine {

namespace {

// Runs the children one at a time, in order, and moves on while they end with `Continue`: a sequence
// while they succeed, a selector while they fail. The first other end decides; running out gives
// `Continue`. A running child is resumed on the next tick, so no child before it runs again.
template <TaskStatus Continue>
class OrderedTask final : public ParentTask {
public:
    OrderedTask() : ParentTask(false) {}

private:
    void OnStart() override { m_Index = 0; }
    TaskStatus OnUpdate() override {
        for (; m_Index < ChildCount(); ++m_Index) {
            const TaskStatus status = Child(m_Index).Tick();
            if (status != Continue) return status;
        }
        return Continue;
    }

    size_t m_Index = 0;
};

// Runs every unfinished child on each tick. Succeeds once all have succeeded; fails as soon as one fails,
// ending the others that still run.
class ParallelTask final : public ParentTask {
public:
    ParallelTask() : ParentTask(false) {}

private:
    void OnStart() override { m_Succeeded.assign(ChildCount(), false); }
    TaskStatus OnUpdate() override {
        bool all = true;
        for (size_t i = 0; i < ChildCount(); ++i) {
            if (m_Succeeded[i]) continue;
            const TaskStatus status = Child(i).Tick();
            if (!IsRunning()) return TaskStatus::Running;  // that child stopped the whole tree
            if (status == TaskStatus::Failure) {
                for (size_t k = 0; k < ChildCount(); ++k) Child(k).Abort();
                return TaskStatus::Failure;
            }
            m_Succeeded[i] = status == TaskStatus::Success;
            all = all && m_Succeeded[i];
        }
        return all ? TaskStatus::Success : TaskStatus::Running;
    }

    std::vector<bool> m_Succeeded;  // sized on start; keeps its storage across runs
};

}  // namespace

void RegisterCompositeTasks(BehaviourTaskRegistry& registry) {
    registry.Register<OrderedTask<TaskStatus::Success>>("Sequence");
    registry.Register<OrderedTask<TaskStatus::Failure>>("Selector");
    registry.Register<ParallelTask>("Parallel");
}

}  // namespace Engine
