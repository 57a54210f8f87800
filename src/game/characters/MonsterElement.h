// A hostile humanoid: about once a second it looks along its own floor for prey (a living hero, then a
// living companion, then a monster of a type it hunts) and walks to the first one it can see; seeing none,
// it stops. Touching prey is reported to the level procedure like any contact, except that touching a
// monster of a type it hunts kills that monster on the spot. After "Attack" its animations are held back
// for AttackHold seconds so the blow is seen through. Owned by its SceneObject.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/characters/ElementRegistry.h"
#include "game/characters/HumanoidElement.h"

namespace GameMain {

class MonsterElement final : public HumanoidElement {
public:
    // Seconds of frame time between two searches for prey.
    static constexpr float SearchPeriod = 1;
    // Seconds after "Attack" during which other animations wait.
    static constexpr float AttackHold = 0.6f;
    // How far a prey may stand from a walk's destination before the walk is re-aimed.
    static constexpr float RetargetDistance = 0.01f;

    std::string_view TypeName() const override { return "MonsterElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Monster; }

    // Every monster switched on, in the order they were switched on.
    static const std::vector<Engine::Ref<MonsterElement>>& AllMonsters() { return s_AllMonsters.All(); }

    int MonsterTypeId() const { return m_MonsterTypeId; }
    // Whether this monster's type hunts monsters of type attackMonsterTypeId (the attack-target table); a
    // type the table cannot answer for is logged and hunts nothing.
    bool CheckCanAttackMonster(int attackMonsterTypeId) const;
    // One search for prey.
    void UpdateAttack();
    void PlayAnimation(std::string_view aniName) override;

    // Authored in the level scene.
    int m_MonsterTypeId = 1;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    // The prey this monster sees first, or none; `hunted` tells whether it may walk to it.
    HumanoidElement* FindPrey(bool& hunted);
    bool Sees(const HumanoidElement& candidate, Engine::Vec3 from);
    void Hunt(const HumanoidElement& prey);

    static inline ElementRegistry<MonsterElement> s_AllMonsters;

    std::array<Engine::RaycastHit, 10> m_RaycastHits;
    float m_Time = 0;
    double m_AttackPlayTime = -9999;
};

}  // namespace GameMain
