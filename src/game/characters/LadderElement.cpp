/*
 * Carries a hero along a ladder as a chain of tweens started by a zone's contact. OnEnable hangs
 * one callback on each zone, and both lead to Climb, which takes the hero from physics and from
 * his own walking. Leg then moves him to one point after another, each finished tween starting the
 * next, and the last one calls GiveBack. m_RoleElement remembers the hero so that OnDestroy can
 * stop a tween whose callbacks hold a plain pointer to this ladder.
 */
#include "game/characters/LadderElement.h"

#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/characters/RoleElement.h"
#include "game/shell/GameDataTableComponent.h"

namespace GameMain {

namespace {

float RoleSpeed() {
    const DRConstant* constant = GameDataTableComponent::Current();
    // Zero when there are no constants; Leg tests for it because it divides by the speed.
    return constant ? constant->RoleSpeed() : 0.0f;
}

}  // namespace

void LadderElement::OnEnable() {
    BaseElement::OnEnable();
    // Every element of the level exists by the first enable, the zones' events included.
    if (m_Listening) return;
    // Listeners are only ever appended, so without this flag a second enable would run Climb twice
    // for one contact.
    m_Listening = true;
    // A zone authored outside the ladder may outlive it.
    const Engine::Ref<LadderElement> self(this);
    if (LadderTrigger* up = m_LadderUpTrigger.Get())
        up->AddTriggerAction([self](RoleElement& hero) {
            if (LadderElement* ladder = self.Get()) ladder->OnUpTriggerRoleElement(hero);
        });
    if (LadderTrigger* down = m_LadderDownTrigger.Get())
        down->AddTriggerAction([self](RoleElement& hero) {
            if (LadderElement* ladder = self.Get()) ladder->OnDownTriggerRoleElement(hero);
        });
}

void LadderElement::OnDestroy() {
    // The climb ends where it stands; the hero is not given back.
    if (RoleElement* hero = m_RoleElement.Get())
        if (Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld()))
            tweens->Kill(hero->GetTransform(), Engine::TweenProperty::Position);
    BaseElement::OnDestroy();
}

void LadderElement::OnDownTriggerRoleElement(RoleElement& roleElement) {
    // Arriving at the top could set off the up zone and send the hero back down, so that is the
    // zone to spend.
    Climb(roleElement, m_LadderUpTrigger.Get(), "ClimbUp", m_LadderDown.Get(), m_LadderUp.Get(),
          m_LadderUpExit.Get());
}

void LadderElement::OnUpTriggerRoleElement(RoleElement& roleElement) {
    Climb(roleElement, m_LadderDownTrigger.Get(), "ClimbDown", m_LadderUp.Get(), m_LadderDown.Get(),
          m_LadderDownExit.Get());
}

void LadderElement::Climb(RoleElement& hero, LadderTrigger* spent, std::string_view animation,
                          Engine::Transform* first, Engine::Transform* second, Engine::Transform* exit) {
    m_RoleElement = &hero;
    if (spent) spent->Owner().SetActive(false);
    if (Engine::RigidBody* body = hero.Rigidbody()) {
        body->SetUseGravity(false);
        // The walk's speed would carry the body off the rungs between two placements.
        body->SetVelocity({});
    }
    hero.PauseHumanoidAction();
    hero.PlayAnimation(animation);
    Engine::Ref<RoleElement> climber(&hero);
    Leg(hero, first, [this, climber, second, exit] {
        // The hero may be gone by the time a leg ends; the chain then stops without starting the
        // next one.
        if (RoleElement* h = climber.Get())
            Leg(*h, second, [this, climber, exit] {
                if (RoleElement* h2 = climber.Get())
                    Leg(*h2, exit, [this, climber] {
                        if (RoleElement* h3 = climber.Get()) GiveBack(*h3);
                    });
            });
    });
}

template <class Next>
void LadderElement::Leg(RoleElement& hero, const Engine::Transform* to, Next next) {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    const float speed = RoleSpeed();
    if (!tweens || !to || speed <= 0) return;
    Engine::Transform& transform = hero.GetTransform();
    const Engine::Vec3 end = to->Position();
    // Dividing distance by speed keeps the pace equal on legs of different length: 6 units at
    // speed 3 take 2 seconds, and 3 units take 1.
    tweens->Move(transform, end, Engine::Vec3::Distance(transform.Position(), end) / speed)
        .SetEase(Engine::Ease::Linear)
        .OnComplete(std::move(next));
}

void LadderElement::GiveBack(RoleElement& hero) {
    if (Engine::RigidBody* body = hero.Rigidbody()) body->SetUseGravity(true);
    hero.ResumeHumanoidAction();
}

}  // namespace GameMain
