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

class HumanoidMoveAction final : public Engine::BehaviourTask {
public:
    Engine::Ref<Engine::Transform> m_Target;

protected:
    void OnStart() override { m_HumanoidElement = GetComponent<HumanoidElement>(); }
    TaskStatus OnUpdate() override {
        if (!m_HumanoidElement || !m_Target) return TaskStatus::Failure;
        m_HumanoidElement->MoveTo(m_Target->Position());
        return TaskStatus::Success;
    }

private:
    Engine::Ref<HumanoidElement> m_HumanoidElement;
};

class RoleMoveAction final : public Engine::BehaviourTask {
public:
    Engine::Ref<Engine::Transform> m_Target;

protected:
    void OnStart() override { m_RoleElement = GetComponent<RoleElement>(); }
    TaskStatus OnUpdate() override {
        if (!m_RoleElement || !m_Target) return TaskStatus::Failure;
        m_RoleElement->MoveTo(*m_Target);
        return TaskStatus::Success;
    }

private:
    Engine::Ref<RoleElement> m_RoleElement;
};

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
