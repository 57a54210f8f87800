// Conditions on the player's ropes and rotary switches: each tick answers at once; nothing is kept across
// starts, so a reset has nothing to undo.
#include <vector>

#include "engine/Ref.h"
#include "engine/behaviour/BehaviourTask.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "game/mechanisms/MechanismTasks.h"
#include "game/mechanisms/RopeElement.h"
#include "game/mechanisms/RotarySwitchElement.h"
#include "game/mechanisms/TaskAnswers.h"

namespace GameMain {

namespace {

using Engine::TaskStatus;
using TaskAnswers::Answer;
using TaskAnswers::Missing;

// Holds from the moment every rope listed reads Cut, before any of them has torn.
class RopesConditional final : public Engine::BehaviourTask {
public:
    std::vector<Engine::Ref<RopeElement>> m_RopeElements;

protected:
    TaskStatus OnUpdate() override {
        if (m_RopeElements.empty()) return Missing();
        for (const Engine::Ref<RopeElement>& rope : m_RopeElements)
            if (!rope || rope->Stage() != RopeStage::Cut) return Answer(false);
        return Answer(true);
    }
};

// Holds once the switch has finished a turn, and stays held whichever way it is turned after.
class RotarySwitchConditional final : public Engine::BehaviourTask {
public:
    Engine::Ref<RotarySwitchElement> rotarySwitch;

protected:
    TaskStatus OnUpdate() override { return Answer(rotarySwitch && rotarySwitch->IsRotated()); }
};

}  // namespace

void RegisterSwitchTasks(Engine::BehaviourTaskRegistry& tasks) {
    tasks.Register<RopesConditional>("RopesConditional").Field("m_RopeElements", &RopesConditional::m_RopeElements);
    tasks.Register<RotarySwitchConditional>("RotarySwitchConditional")
        .Field("rotarySwitch", &RotarySwitchConditional::rotarySwitch);
}

}  // namespace GameMain
