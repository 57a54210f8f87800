// "Wait": runs for m_Seconds of game time from its start, then succeeds.
#include "engine/Time.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "engine/behaviour/BuiltinTasks.h"

namespace Engine {

namespace {

// Game time adds up frame times in floating point; this keeps a wait of whole frames from ending a frame
// late.
constexpr double Tolerance = 1e-6;

class WaitTask final : public BehaviourTask {
public:
    float m_Seconds = 0;

private:
    void OnStart() override { m_StartTime = GetTime().GameTime; }
    TaskStatus OnUpdate() override {
        return GetTime().GameTime - m_StartTime + Tolerance >= m_Seconds ? TaskStatus::Success
                                                                         : TaskStatus::Running;
    }

    double m_StartTime = 0;
};

}  // namespace

void RegisterWaitTask(BehaviourTaskRegistry& registry) {
    registry.Register<WaitTask>("Wait").Field("m_Seconds", &WaitTask::m_Seconds);
}

}  // namespace Engine
