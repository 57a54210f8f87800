// An arrow trap: it watches its firing line with two parallel rays and, the first time a living character
// crosses it, shoots its arrow head once along the line. A pin in the upper ray's way shields everything
// behind it; a wall there leaves the lower ray to decide. The head reports what it hits as a weapon and
// stops there. The level pushes a character the arrow hit along AttackDirection. Owned by its SceneObject;
// the head's contact volume is a shape of the trap's own body, so the trap hears what the head touches.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/tween/TweenHandle.h"
#include "engine/physics/RaycastHit.h"
#include "game/mechanisms/WeaponElement.h"
#include "game/play/AttackDirectionSource.h"

namespace GameMain {

class HumanoidElement;

class ArrowElement final : public WeaponElement, public AttackDirectionSource {
public:
    // Half the spacing of the two sensor rays.
    static constexpr float HeadDistance = 0.3f;
    // How far the sensor rays look.
    static constexpr float WatchDistance = 100;
    // The length of the flight towards a target straight on the firing line.
    static constexpr float FlightReach = 10;

    std::string_view TypeName() const override { return "ArrowElement"; }

    Engine::Vec3 AttackDirection() const override { return m_AttackDirection; }
    bool IsAttacked() const { return m_IsAttacked; }
    // Also puts the head away.
    void DisableInteraction() override;
    // One look along the firing line; shoots at a living character the rays find.
    void UpdateAttack();

    // Authored in the level scene: the flying head, and the watch point whose up axis spreads the two rays
    // and whose right axis, negated, is the firing line.
    Engine::Ref<Engine::Transform> m_ArrowHead;
    Engine::Ref<Engine::Transform> m_RayCast;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnWeaponTrigger() override;

private:
    // Casts from the watch point shifted `side` head distances along its up axis; the living character hit,
    // or none. `seen` tells whether the ray saw anything but a pin.
    HumanoidElement* Look(float side, bool& seen);
    void Attack(const HumanoidElement& target);
    void PutHeadAway();

    Engine::RaycastHit m_RaycastHit;
    Engine::Vec3 m_AttackDirection;
    bool m_IsAttacked = false;
    Engine::TweenHandle m_Flight;
};

}  // namespace GameMain
