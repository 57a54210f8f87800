/*
 * Runs a monster's search for prey and the timing of its animations. OnUpdate gathers frame time
 * and calls UpdateAttack, which has FindPrey test heroes, companions and other monsters through
 * Sees, then starts a walk through Hunt or ends one when nobody is found. Contacts take a separate
 * path: OnTriggerEnter settles those between monsters itself and reports the others. The static
 * registry, kept by OnEnable and OnDisable, is how monsters find one another.
 */
#include "game/characters/MonsterElement.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/datatable/DataTableException.h"
#include "framework/datatable/DataTableManager.h"
#include "game/characters/RoleElement.h"
#include "game/characters/WomanElement.h"
#include "game/datatables/DRMonsterAttackTarget.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"
#include "game/shell/Constant.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

using Engine::Vec3;

namespace {

constexpr std::string_view DelayedAnimationKey = "DelayPlayAnimation";

float HightOffset() {
    const DRConstant* constant = GameDataTableComponent::Current();
    return constant ? constant->HightOffset() : 0.0f;
}

float PlaneDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void MonsterElement::OnCreate() {
    HumanoidElement::OnCreate();
    m_Time = 0;
    // Far enough in the past that no hold is in force at the start: 0.6 - (0 + 9999) is negative,
    // so a first animation shows at once.
    m_AttackPlayTime = -9999;
    for (Engine::RaycastHit& hit : m_RaycastHits) hit.Clear();
}

void MonsterElement::OnEnable() {
    HumanoidElement::OnEnable();
    s_AllMonsters.Add(*this);
}

void MonsterElement::OnDisable() {
    HumanoidElement::OnDisable();
    s_AllMonsters.Remove(*this);
}

void MonsterElement::OnUpdate() {
    HumanoidElement::OnUpdate();
    m_Time += GetTime().DeltaTime;
    if (m_Time < SearchPeriod) return;
    // The surplus is dropped, so a gap may exceed SearchPeriod: with frames of 0.3 s the search
    // runs on every fourth, after 1.2 s.
    m_Time = 0;
    UpdateAttack();
}

bool MonsterElement::CheckCanAttackMonster(int attackMonsterTypeId) const {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRMonsterAttackTarget>() : nullptr;
    const DRMonsterAttackTarget* row = table ? table->GetDataRow(m_MonsterTypeId) : nullptr;
    if (!row) return false;
    try {
        return row->GetType(attackMonsterTypeId);
    } catch (const Framework::DataTableException& error) {
        // An authoring fault in one monster must not end the level for everyone else.
        Engine::Log::Error("{0}", error.what());
        return false;
    }
}

void MonsterElement::UpdateAttack() {
    bool hunted = false;
    const HumanoidElement* prey = CanTrigger() ? FindPrey(hunted) : nullptr;
    if (prey) {
        if (hunted) Hunt(*prey);
        return;
    }
    // Idle is asked for only when a walk ends, so a monster already standing keeps the animation
    // it has.
    if (m_IsMoving) {
        StopMove();
        PlayAnimation("Idle");
    }
}

HumanoidElement* MonsterElement::FindPrey(bool& hunted) {
    const Vec3 from = GetTriggerCenter();
    hunted = true;
    // The order of the loops is the order of preference. Distance is not compared, so a visible
    // hero wins over a nearer companion.
    for (const auto& role : RoleElement::AllRoles())
        if (role && Sees(*role, from)) return role.Get();
    for (const auto& woman : WomanElement::AllWomans())
        if (woman && Sees(*woman, from)) return woman.Get();
    for (const auto& monster : s_AllMonsters.All()) {
        if (!monster || monster.Get() == this || !Sees(*monster, from)) continue;
        hunted = CheckCanAttackMonster(monster->MonsterTypeId());
        return monster.Get();
    }
    return nullptr;
}

bool MonsterElement::Sees(const HumanoidElement& candidate, Vec3 from) {
    if (candidate.IsDead()) return false;
    const Vec3 to = candidate.GetTriggerCenter();
    // The limit itself is already too far: with 2, a difference of 1.5 passes and 2 does not.
    // Without constants the limit is 0 and nobody is seen.
    if (std::fabs(to.y - from.y) >= HightOffset()) return false;
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(GetWorld());
    const Vec3 between = to - from;
    // The ray is only as long as the gap between the two trigger centres, so what stands behind
    // the candidate cannot hide it; a single hit in between does.
    if (physics && physics->RaycastAll(from, between, between.Length(), m_RaycastHits,
                                       Constant::Game::MonsterCheckAttackLayer()) > 0)
        return false;
    return !candidate.IsFalling();
}

void MonsterElement::Hunt(const HumanoidElement& prey) {
    if (m_IsFalling) return;
    const Vec3 at = prey.GetTransform().Position();
    // A walk under way is re-aimed only once the prey has left its destination in x or y, so prey
    // that stands still does not restart the walk at each search.
    if (!m_IsMoving || (m_TargetPos && PlaneDistance(at, *m_TargetPos) > RetargetDistance)) MoveTo(at);
}

void MonsterElement::OnTriggerEnter(Engine::Collider& other) {
    HumanoidElement::OnTriggerEnter(other);
    if (ElementContact::HasSameTag(*this, other)) {
        // Monsters settle their fights among themselves, without the level's tables.
        MonsterElement* victim = other.Owner().GetComponentInParent<MonsterElement>();
        // The search through the parents can lead back to this very monster, which must not kill
        // itself.
        if (!victim || victim == this || !CheckCanAttackMonster(victim->MonsterTypeId())) return;
        PlayAnimation("Attack");
        victim->PlayAnimation("Dead");
        if (!victim->IsDead()) victim->SetDead();
        victim->DisableInteraction();
        return;
    }
    ElementContact::Report<MonsterElementEventArgs>(*this, other, TagTest::None);
}

void MonsterElement::PlayAnimation(std::string_view aniName) {
    // The stored name is the one last asked for, even if it is still waiting, so repeating it
    // neither restarts an animation nor extends a hold.
    if (aniName == m_CurrentAniName) return;
    const double now = GetTime().GameTime;
    m_CurrentAniName = aniName;
    if (aniName == "Attack") m_AttackPlayTime = now;
    // With "Attack" at 10.0 and "Idle" at 10.2, 0.6 - 0.2 leaves 0.4, so Idle shows at 10.6.
    const double hold = AttackHold - (now - m_AttackPlayTime);
    if (aniName == "Attack" || hold <= 0) {
        // A new blow starts a new hold; what waited for the old one would restart the blow.
        CancelInvoke(DelayedAnimationKey);
        CrossFade(aniName);
        return;
    }
    // Whatever is asked during the hold replaces what was asked before; the last one shows when it ends.
    Invoke(DelayedAnimationKey, hold, [this] { CrossFade(m_CurrentAniName); });
}

}  // namespace GameMain
