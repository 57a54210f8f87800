// One end zone of a ladder: a trigger shape that tells its listeners when a hero walks in. Only a shape on
// the hero's own object counts, so companions, monsters and the hero's limbs pass untouched.
// LadderTriggerEvent is the multicast it calls. Owned by its SceneObject.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace GameMain {

class RoleElement;

class LadderTriggerEvent {
public:
    using Action = std::function<void(RoleElement&)>;

    void Add(Action action) { m_Actions.push_back(std::move(action)); }
    // Calls every listener in the order they were added.
    void Invoke(RoleElement& hero) const {
        for (const Action& action : m_Actions) action(hero);
    }

private:
    std::vector<Action> m_Actions;
};

class LadderTrigger final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "LadderTrigger"; }

    void AddTriggerAction(LadderTriggerEvent::Action action) { m_TriggerAction.Add(std::move(action)); }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    LadderTriggerEvent m_TriggerAction;
};

}  // namespace GameMain
