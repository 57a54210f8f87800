// The behaviour tree of one scene object: while enabled it ticks its root once per frame, and starts the
// root again on the next tick after it completes, unless the tree runs once. Every enabled tree stands in
// one registry so that a single call can stop them all. Owned by its SceneObject; owns its tasks.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"
#include "engine/behaviour/BehaviourTask.h"

namespace Engine {

class BehaviourTaskRegistry;

class BehaviourTree final : public Component {
public:
    BehaviourTree();
    ~BehaviourTree() override;

    std::string_view TypeName() const override { return "BehaviourTree"; }

    // Takes a new root and binds its tasks to this tree, ending the old root if it runs. Refused (with an
    // error in the log) while the tree ticks: the tasks on the stack would be freed under it.
    void SetRoot(std::unique_ptr<BehaviourTask> root);
    BehaviourTask* Root() const { return m_Root.get(); }
    // A tree that runs once ("m_RunOnce") stops ticking when its root completes, until it is enabled
    // again or reset.
    bool IsFinished() const { return m_Finished; }
    // Ends the running tasks, calls OnReset on every task (parents before children, in order) and starts
    // over from the root on the next tick. Nothing else ever resets a task.
    void ResetTasks();

    // Disables every tree that is enabled on an active object: their running tasks end (OnEnd, no reset)
    // and they tick no more. A tree enabled again starts from its root.
    static void DisableAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    friend void RegisterBehaviourComponents(TypeRegistry& types, const BehaviourTaskRegistry& tasks);

    bool m_RunOnce = false;
    std::unique_ptr<BehaviourTask> m_Root;
    bool m_Finished = false;
    bool m_Ticking = false;
};

// Registers "BehaviourTree" with its authored fields "m_RunOnce" and "m_Root" (the tree, built from
// `tasks`, which must outlive every load).
void RegisterBehaviourComponents(TypeRegistry& types, const BehaviourTaskRegistry& tasks);

}  // namespace Engine
