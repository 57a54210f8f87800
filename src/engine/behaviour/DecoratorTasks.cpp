// "Inverter", "Repeat", "UntilSuccess" and "UntilFailure". The repeating ones start their child again on
// the next tick, never in the same one, so a child that always ends at once cannot hang a frame.
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "engine/behaviour/BuiltinTasks.h"
#include "engine/behaviour/ParentTask.h"

namespace Engine {

namespace {

class InverterTask final : public ParentTask {
public:
    InverterTask() : ParentTask(true) {}

private:
    TaskStatus OnUpdate() override {
        switch (Child(0).Tick()) {
            case TaskStatus::Success:
                return TaskStatus::Failure;
            case TaskStatus::Failure:
                return TaskStatus::Success;
            default:
                return TaskStatus::Running;
        }
    }
};

// Runs its child m_Count times (0: forever) and then reports what the child's last run reported.
class RepeatTask final : public ParentTask {
public:
    RepeatTask() : ParentTask(true) {}

    int m_Count = 0;

private:
    void OnStart() override { m_Runs = 0; }
    TaskStatus OnUpdate() override {
        const TaskStatus status = Child(0).Tick();
        if (status == TaskStatus::Running) return status;
        ++m_Runs;
        return m_Count > 0 && m_Runs >= m_Count ? status : TaskStatus::Running;
    }

    int m_Runs = 0;
};

// Runs its child again until it ends with `Goal`, and then reports `Goal`.
template <TaskStatus Goal>
class UntilTask final : public ParentTask {
public:
    UntilTask() : ParentTask(true) {}

private:
    TaskStatus OnUpdate() override { return Child(0).Tick() == Goal ? Goal : TaskStatus::Running; }
};

}  // namespace

void RegisterDecoratorTasks(BehaviourTaskRegistry& registry) {
    registry.Register<InverterTask>("Inverter");
    registry.Register<RepeatTask>("Repeat").Field("m_Count", &RepeatTask::m_Count);
    registry.Register<UntilTask<TaskStatus::Success>>("UntilSuccess");
    registry.Register<UntilTask<TaskStatus::Failure>>("UntilFailure");
}

}  // namespace Engine
