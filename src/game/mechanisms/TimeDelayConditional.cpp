// A condition that holds once `delayTime` seconds of game time have passed since its first start. A
// restart keeps the first start time; only a reset begins a new wait.
#include "engine/Time.h"
#include "engine/behaviour/BehaviourTask.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "game/mechanisms/MechanismTasks.h"

namespace GameMain {

namespace {

class TimeDelayConditional final : public Engine::BehaviourTask {
public:
    float delayTime = 0;

protected:
    void OnStart() override {
        if (m_StartTime <= 0) m_StartTime = GetTime().GameTime;
    }
    Engine::TaskStatus OnUpdate() override {
        return GetTime().GameTime - m_StartTime >= delayTime ? Engine::TaskStatus::Success
                                                             : Engine::TaskStatus::Failure;
    }
    void OnReset() override { m_StartTime = 0; }

private:
    double m_StartTime = 0;  // game time of the first start; 0 = not started
};

}  // namespace

void RegisterTimeTasks(Engine::BehaviourTaskRegistry& tasks) {
    tasks.Register<TimeDelayConditional>("TimeDelayConditional")
        .Field("delayTime", &TimeDelayConditional::delayTime);
}

}  // namespace GameMain
