// A ladder between two floors. A hero walking into the zone at one end is taken over: weightless and with
// its own walking paused it climbs in three straight legs at walking speed (to the near end, to the far end,
// off onto the far floor), then is given back to physics and walks on to where it was going. The zone at
// the far end goes off for good when a climb starts. Companions and monsters pass it by.
// Owned by its SceneObject; the points and zones are authored.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/characters/LadderTrigger.h"
#include "game/play/BaseElement.h"

namespace GameMain {

class RoleElement;

class LadderElement final : public BaseElement {
public:
    std::string_view TypeName() const override { return "LadderElement"; }

    void OnUpTriggerRoleElement(RoleElement& roleElement);
    void OnDownTriggerRoleElement(RoleElement& roleElement);
    // The hero taken over last; none before the first climb.
    RoleElement* Climber() const { return m_RoleElement.Get(); }

    // Authored in the level scene.
    Engine::Ref<Engine::Transform> m_LadderUp;
    Engine::Ref<Engine::Transform> m_LadderUpExit;
    Engine::Ref<LadderTrigger> m_LadderUpTrigger;
    Engine::Ref<Engine::Transform> m_LadderDown;
    Engine::Ref<Engine::Transform> m_LadderDownExit;
    Engine::Ref<LadderTrigger> m_LadderDownTrigger;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Switches `spent` off, takes the hero over and starts the first of the three legs.
    void Climb(RoleElement& hero, LadderTrigger* spent, std::string_view animation, Engine::Transform* first,
               Engine::Transform* second, Engine::Transform* exit);
    // Moves the hero to `to` at walking speed, then calls next.
    template <class Next>
    void Leg(RoleElement& hero, const Engine::Transform* to, Next next);
    void GiveBack(RoleElement& hero);

    Engine::Ref<RoleElement> m_RoleElement;
    bool m_Listening = false;
};

}  // namespace GameMain
