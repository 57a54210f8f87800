/*
 * Fires a trap's arrow head once at a living character on its line. On fixed steps UpdateAttack
 * looks along the line with one or two rays; the first living character found sets m_IsAttacked
 * for good, and Attack starts the tween that carries the head. Arrival, a reported hit and
 * DisableInteraction all end in PutHeadAway.
 */
#include "game/mechanisms/ArrowElement.h"

#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/HumanoidElement.h"
#include "game/shell/Constant.h"
#include "game/shell/GameDataTableComponent.h"

namespace GameMain {

using Engine::Vec3;

namespace {

constexpr std::string_view BoltTag = "Bolt";

// Zero without constants, in which case Attack starts no flight instead of dividing by zero.
float ArrowSpeed() {
    const DRConstant* constant = GameDataTableComponent::Current();
    return constant ? constant->ArrowSpeed() : 0.0f;
}

}  // namespace

void ArrowElement::OnCreate() {
    WeaponElement::OnCreate();
    // Taken once, at creation; an unrotated trap looks towards -x.
    m_AttackDirection = GetTransform().Rotation() * Vec3{-1, 0, 0};
    m_IsAttacked = false;
    m_RaycastHit.Clear();
}

void ArrowElement::OnFixedUpdate() {
    WeaponElement::OnFixedUpdate();
    UpdateAttack();
}

void ArrowElement::UpdateAttack() {
    if (!CanTrigger() || m_IsAttacked || !m_RayCast) return;
    bool seen = false;
    HumanoidElement* target = Look(HeadDistance, seen);
    // With nothing or a pin in the upper ray's way, the lower ray is not cast at all.
    if (!seen) return;
    // Only a character stops the upper ray's say; past a wall or a body the lower ray looks again.
    if (!target && !(target = Look(-HeadDistance, seen))) return;
    m_IsAttacked = true;
    Attack(*target);
}

HumanoidElement* ArrowElement::Look(float side, bool& seen) {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(GetWorld());
    const Vec3 origin = m_RayCast->Position() + m_RayCast->Up() * side;
    seen = physics &&
           physics->Raycast(origin, m_AttackDirection, WatchDistance, m_RaycastHit,
                            Constant::Game::WeaponCheckAttackLayer()) &&
           m_RaycastHit.HitCollider && !m_RaycastHit.HitCollider->Owner().CompareTag(BoltTag);
    if (!seen) return nullptr;
    auto* character = m_RaycastHit.HitCollider->Owner().GetComponent<HumanoidElement>();
    // A dead character still counts as seen, so when the upper ray meets one the lower ray gets
    // its turn.
    return character && !character->IsDead() ? character : nullptr;
}

void ArrowElement::Attack(const HumanoidElement& target) {
    Engine::Transform* head = m_ArrowHead.Get();
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    const float speed = ArrowSpeed();
    if (!head || !tweens || speed <= 0) return;
    const Vec3 from = head->Position();
    const Vec3 aim = (target.GetTriggerCenter() - from).Normalized() * FlightReach;
    const Vec3 line = -m_RayCast->Right();
    // Keeps the part of the aim that lies along the line: a target 30 degrees off it gives 10 *
    // 0.866 = 8.66 units, flown in 0.43 seconds at speed 20.
    const Vec3 flight = line * Vec3::Dot(aim, line);
    m_Flight = tweens->Move(*head, from + flight, flight.Length() / speed)
                   .SetEase(Engine::Ease::Linear)
                   .OnComplete([this] { PutHeadAway(); });
}

void ArrowElement::OnWeaponTrigger() {
    WeaponElement::OnWeaponTrigger();
    PutHeadAway();
}

void ArrowElement::DisableInteraction() {
    WeaponElement::DisableInteraction();
    PutHeadAway();
}

void ArrowElement::PutHeadAway() {
    m_Flight.Kill();
    if (Engine::Transform* head = m_ArrowHead.Get()) head->Owner().SetActive(false);
}

}  // namespace GameMain
