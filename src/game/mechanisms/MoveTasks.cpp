// The walks a behaviour tree gives the character that runs it: a walk to where a target stands now
// (again on every tick), a follow of the target (the hero), and a walk ordered once whose arrival is the
// condition.
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/behaviour/BehaviourTask.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "game/characters/HumanoidElement.h"
#include "game/characters/RoleElement.h"
#include "game/mechanisms/MechanismTasks.h"

namespace GameMain {

namespace {

using Engine::TaskStatus;

// Each tick orders the walk anew: to where the target stands now, or (Follow) after the target itself.
template <class Character, bool Follow>
class MoveAction final : public Engine::BehaviourTask {
public:
    Engine::Ref<Engine::Transform> m_Target;

protected:
    void OnStart() override { m_Character = GetComponent<Character>(); }
    TaskStatus OnUpdate() override {
        if (!m_Character || !m_Target) return TaskStatus::Failure;
        if constexpr (Follow)
            m_Character->MoveTo(*m_Target);
        else
            m_Character->MoveTo(m_Target->Position());
        return TaskStatus::Success;
    }

private:
    Engine::Ref<Character> m_Character;  // the tree's own character, found at each start
};

using HumanoidMoveAction = MoveAction<HumanoidElement, false>;
using RoleMoveAction = MoveAction<RoleElement, true>;

// The walk is ordered on the first start only; later starts just watch for the arrival.
class HumanoidMoveConditional final : public Engine::BehaviourTask {
public:
    Engine::Ref<Engine::Transform> m_Target;

protected:
    void OnStart() override {
        if (m_HumanoidElement) return;
        m_HumanoidElement = GetComponent<HumanoidElement>();
        if (m_HumanoidElement && m_Target) m_HumanoidElement->MoveTo(m_Target->Position());
    }
    TaskStatus OnUpdate() override {
        return m_HumanoidElement && m_HumanoidElement->IsArrived() ? TaskStatus::Success
                                                                   : TaskStatus::Failure;
    }

private:
    Engine::Ref<HumanoidElement> m_HumanoidElement;
};

}  // namespace

void RegisterMoveTasks(Engine::BehaviourTaskRegistry& tasks) {
    tasks.Register<HumanoidMoveAction>("HumanoidMoveAction").Field("m_Target", &HumanoidMoveAction::m_Target);
    tasks.Register<RoleMoveAction>("RoleMoveAction").Field("m_Target", &RoleMoveAction::m_Target);
    tasks.Register<HumanoidMoveConditional>("HumanoidMoveConditional")
        .Field("m_Target", &HumanoidMoveConditional::m_Target);
}

}  // namespace GameMain
