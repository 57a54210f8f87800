/*
 * Turns queued and immediate element events into what happens in the level. Listen binds a handler
 * to each record class, and nearly all of them pass their event through Accept, which checks
 * sender and record and finds the result row for the two kinds that met. From that row a handler
 * reports victory or failure to m_Outcome, plays animations, hides or replaces the sender and
 * stops its further contacts. Coin counts are kept in the data node between events, while the coin
 * flight is held as a sequence handle so that it can be stopped.
 */
#include "game/play/level/InteractionHandlers.h"

#include <algorithm>
#include <string_view>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/datanode/DataNode.h"
#include "framework/datatable/DataTableException.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/characters/HumanoidElement.h"
#include "game/characters/RoleElement.h"
#include "game/datatables/DRElementInteraction.h"
#include "game/datatables/DRInteractiveResult.h"
#include "game/mechanisms/CoinElement.h"
#include "game/mechanisms/TreasureElement.h"
#include "game/play/AttackDirectionSource.h"
#include "game/play/ElementEvents.h"
#include "game/play/ElementSpawner.h"
#include "game/play/EntityExtension.h"
#include "game/play/LevelOutcome.h"
#include "game/play/NewElementInfo.h"
#include "game/shell/Constant.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

namespace {

// A contact that passed the shared steps: the sender of the handler's kind, the record of the handler's
// class, and the result the tables name for it.
struct Contact {
    BaseInteractionElement* Sender = nullptr;
    const BaseInteractionElementEventArgs* Record = nullptr;
    const DRInteractiveResult* Result = nullptr;

    // A default Contact and one whose lookup found nothing both test false. Record is null in the
    // default one, so Target and TargetIs may be called only after this test has passed.
    explicit operator bool() const { return Result != nullptr; }
    BaseInteractionElement* Target() const { return Record->TargetElement(); }
    bool TargetIs(ElementId kind) const { return Target() && Target()->ElementId() == kind; }
};

// Water, magma and the hero ask for CanTrigger. The other handlers keep None and so still handle a
// record that was queued before the sender's trigger went off.
enum class Gate { None, CanTrigger };

// The shared steps of every handler: sender of the kind, for some kinds still able to trigger (a record
// queued before its contact volume went off counts no more), record of the class, a result in the tables.
template <class TRecord>
Contact Accept(Framework::EventSender sender, const Framework::EventArgs& e, ElementId kind,
               Gate gate = Gate::None) {
    // The bus hands senders out read-only; the handlers change their sender, as its contact asks.
    auto* element = dynamic_cast<BaseInteractionElement*>(const_cast<Engine::Object*>(sender));
    if (!element || element->ElementId() != kind) return {};
    if (gate == Gate::CanTrigger && !element->CanTrigger()) return {};
    const auto* record = dynamic_cast<const TRecord*>(&e);
    if (!record) return {};
    // The lookup comes last, so a sender of the wrong kind or a foreign record never reaches the
    // tables. A null result makes the whole contact count as refused.
    return Contact{element, record, InteractionHandlers::GetInteractiveResult(*element, *record)};
}

const DRConstant* Constants() {
    const GameDataTableComponent* tables = GameEntry::GameDataTable();
    return tables ? tables->DRConstant() : nullptr;
}

// A coin result counts once per level run, on exactly the count-th coin contact (count from the
// constants); every coin contact is counted under key. Whether this contact is held back.
bool CoinGateHolds(const Contact& contact, std::string_view key, int (DRConstant::*count)() const) {
    // Contacts with other kinds pass at once and are not counted.
    if (!contact.TargetIs(ElementId::Coin)) return false;
    Framework::DataNode* node = GameEntry::DataNode();
    const DRConstant* constant = Constants();
    // Without the counter or the constants nobody can tell which coin this is, so it is held back
    // rather than let through.
    if (!node || !constant) return true;
    const int now = node->Get(key, 0) + 1;
    node->Set(key, now);
    // With a count of 3 and a counter starting at 0, coins 1 and 2 are held back, coin 3 passes,
    // and coin 4 and later ones are held back again. The test is for equality, so the result
    // cannot be applied twice; a count of 0 would let no coin through.
    return now != (constant->*count)();
}

// Looks for the word anywhere in the name and minds the case: "Dead02" asks for death, while
// "dead", "Fail02" and an empty name do not.
bool AsksForDeath(const std::string& animation) {
    return animation.find("Dead") != std::string::npos;
}

void LeaveIfDisappear(const Contact& contact) {
    if (!contact.Result->Disappear()) return;
    contact.Sender->DisableTrigger();
    contact.Sender->Owner().SetActive(false);
}

void StopInteracting(BaseInteractionElement& sender, const DRInteractiveResult& result) {
    if (!result.InteractiveAgain()) sender.DisableInteraction();
}

// Cages and mirrors: gone when the result says so, and no more contacts unless it lets them go on.
void LeaveAndStopInteracting(const Contact& contact) {
    // The callers hand over Accept's answer untested, and a refused contact may have neither
    // sender nor result to work with.
    if (!contact) return;
    LeaveIfDisappear(contact);
    StopInteracting(*contact.Sender, *contact.Result);
}

void HeroShowsFailure() {
    const auto& roles = RoleElement::AllRoles();
    // The first registered role stands for the hero. With no role, or one already destroyed,
    // nothing is played.
    if (RoleElement* hero = roles.empty() ? nullptr : roles.front().Get()) hero->PlayAnimation("Fail02");
}

void ShowSmokeAt(const Engine::Component& element) {
    EntityExtension::ShowSmoke(element.GetTransform().Position());
}

bool BurnsOrCuts(const Contact& contact) {
    return contact.TargetIs(ElementId::Magma) || contact.TargetIs(ElementId::Laser);
}

void SetDeadOnce(HumanoidElement& character) {
    if (!character.IsDead()) character.SetDead();
}

// A death animation kills first; the animation then plays over the dead body.
void DieThenAnimate(HumanoidElement& character, const std::string& animation) {
    if (animation.empty()) return;
    if (AsksForDeath(animation)) SetDeadOnce(character);
    character.PlayAnimation(animation);
}

// A force over the next physics step that gives every character the same push, whatever its mass.
void PushAlong(HumanoidElement& character, const AttackDirectionSource& arrow) {
    Engine::RigidBody* body = character.Rigidbody();
    const DRConstant* constant = Constants();
    if (!body || !constant) return;
    // Scaling by mass cancels out the division by mass in the physics step: with an ArrowForce of
    // 300, a body of mass 2 gets 600 and one of mass 4 gets 1200, and both accelerate by 300.
    const float force = body->Mass() * static_cast<float>(constant->ArrowForce());
    body->AddForce(arrow.AttackDirection() * force, Engine::ForceMode::Force);
}

// Magma and lasers are tested first; any other target pushes only if it is also an
// AttackDirectionSource, and the rest leave the character alone. Callers run this last, because a
// body dissolves only when it is already dead, and it is their earlier steps that may kill it.
void HitByTarget(HumanoidElement& character, const Contact& contact) {
    if (BurnsOrCuts(contact)) {
        ShowSmokeAt(character);
        if (character.IsDead() && !character.IsDissolve) character.Dissolve();
    } else if (const auto* arrow = dynamic_cast<const AttackDirectionSource*>(contact.Target())) {
        PushAlong(character, *arrow);
    }
}

template <class TRecord, auto Method>
void Subscribe(InteractionHandlers* handlers, bool listen) {
    Framework::EventBus* bus = GameEntry::Event();
    if (!bus) return;
    // The handler is built anew on each call, so unsubscribing relies on the same method and the
    // same object giving a handler equal to the one subscribed before.
    const auto handler = Framework::EventHandler::Bind<Method>(handlers);
    if (listen)
        bus->Subscribe(TRecord::EventId(), handler);
    else
        bus->Unsubscribe(TRecord::EventId(), handler);
}

}  // namespace

// The handlers are bound to this object's pointer, so each Listen(true) needs its Listen(false)
// before the object goes. A new record class needs a line here, which serves both directions.
void InteractionHandlers::Listen(bool listen) {
    using H = InteractionHandlers;
    // The list is static, so it would otherwise keep quiet about errors first met in an earlier
    // level. Clearing it lets each new start report them once more.
    if (listen) s_LoggedLookupErrors.clear();
    Subscribe<CommonBoltElementEventArgs, &H::OnCommonBoltElementEvent>(this, listen);
    Subscribe<WaterElementEventArgs, &H::OnWaterElementEvent>(this, listen);
    Subscribe<MagmaElementEventArgs, &H::OnMagmaElementEvent>(this, listen);
    Subscribe<RoleElementEventArgs, &H::OnRoleElementEvent>(this, listen);
    Subscribe<MonsterElementEventArgs, &H::OnMonsterElementEvent>(this, listen);
    Subscribe<WomanElementEventArgs, &H::OnWomanElementEvent>(this, listen);
    Subscribe<RockElementEventArgs, &H::OnRockElementEvent>(this, listen);
    Subscribe<ThornElementEventArgs, &H::OnThornElementEvent>(this, listen);
    Subscribe<TreasureElementEventArgs, &H::OnTreasureElementEvent>(this, listen);
    Subscribe<StoneElementEventArgs, &H::OnStoneElementEvent>(this, listen);
    Subscribe<EndElementEventArgs, &H::OnEndElementEvent>(this, listen);
    Subscribe<CoinElementEventArgs, &H::OnCoinElementEvent>(this, listen);
    Subscribe<PoisonGasElementEventArgs, &H::OnPoisonGasElementEvent>(this, listen);
    Subscribe<WeaponElementEventArgs, &H::OnWeaponElementEvent>(this, listen);
    Subscribe<CageElementEventArgs, &H::OnCageElementEvent>(this, listen);
    Subscribe<MirrorElementEventArgs, &H::OnMirrorElementEvent>(this, listen);
}

// The sender's kind picks the row and the target's kind the column, so the two sides of one
// contact can have different results: water touching magma reads row 2, column 3, and magma
// touching water reads row 3, column 2.
const DRInteractiveResult* InteractionHandlers::GetInteractiveResult(
    const BaseInteractionElement& element, const BaseInteractionElementEventArgs& record) {
    const BaseInteractionElement* target = record.TargetElement();
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    // A target destroyed while its record was queued leaves no column to read, so the contact has
    // no result.
    if (!target || !tables) return nullptr;
    const auto* interactions = tables->GetDataTable<DRElementInteraction>();
    const auto* results = tables->GetDataTable<DRInteractiveResult>();
    const DRElementInteraction* row =
        interactions ? interactions->GetDataRow(static_cast<int>(element.ElementId())) : nullptr;
    if (!row || !results) return nullptr;
    // Both lookups stand inside the try, so a table error ends as a contact without a result
    // instead of escaping through the event bus.
    try {
        return results->GetDataRow(row->GetInteractiveResult(static_cast<int>(target->ElementId())));
    } catch (const Framework::DataTableException& error) {
        const std::string_view message = error.what();
        // The message text is the key: the same gap in the tables, met on contact after contact,
        // is logged only the first time.
        if (std::ranges::find(s_LoggedLookupErrors, message) == s_LoggedLookupErrors.end()) {
            s_LoggedLookupErrors.emplace_back(message);
            Engine::Log::Error("{0}", message);
        }
        return nullptr;
    }
}

void InteractionHandlers::StopCoinFlight() {
    if (!m_CoinFlySequence) return;
    if (Framework::ProcedureComponent* host = GameEntry::Procedure()) host->StopSequence(m_CoinFlySequence);
    // The handle is emptied even when there is no host, so a second call returns at once.
    m_CoinFlySequence = {};
}

void InteractionHandlers::StartCoinFlight(HumanoidElement& hero) {
    // Only one handle is kept. Overwriting it while coins still fly would leave that earlier
    // flight with no way to stop it.
    StopCoinFlight();
    if (Framework::ProcedureComponent* host = GameEntry::Procedure())
        m_CoinFlySequence =
            host->StartSequence(CoinElement::FlyCoins(Engine::Ref<BaseInteractionElement>(&hero)));
}

void InteractionHandlers::Outcome(const DRInteractiveResult& result) {
    // A row with both flags set runs both moments, success first. LevelOutcome then drops a
    // success form still waiting for its delay and opens the fail form instead.
    if (result.Victory()) m_Outcome.OnSuccessMoment();
    if (result.Fail()) m_Outcome.OnFailMoment();
}

void InteractionHandlers::OutcomeShownByHero(const DRInteractiveResult& result) {
    Outcome(result);
    if (result.Fail()) HeroShowsFailure();
}

void InteractionHandlers::SpawnOrLeave(BaseInteractionElement& sender, const DRInteractiveResult& result) {
    // The trigger goes off at once, although a fluid with a replacement stays visible while the
    // template loads and for 0.1 to 0.4 s more. Records that arrive in that time fail the
    // CanTrigger gate in Accept, so they cannot ask for a second replacement.
    if (result.Disappear()) sender.DisableTrigger();
    if (!result.NewElement().empty()) {
        // The fluid stays in sight until its replacement is placed.
        m_Spawner.ShowNewElement(result.NewElement(),
                                 NewElementInfo::Create(sender.GetTransform(), result.Disappear()));
        return;
    }
    if (result.Disappear()) sender.Owner().SetActive(false);
}

void InteractionHandlers::OnCommonBoltElementEvent(Framework::EventSender, const Framework::EventArgs&) {
    // A bolt's slide changes nothing by itself; the characters' trees wait for it.
}

void InteractionHandlers::OnWaterElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<WaterElementEventArgs>(sender, e, ElementId::Water, Gate::CanTrigger);
    if (contact) SpawnOrLeave(*contact.Sender, *contact.Result);
}

void InteractionHandlers::OnMagmaElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<MagmaElementEventArgs>(sender, e, ElementId::Magma, Gate::CanTrigger);
    if (!contact) return;
    // A coin held back leaves before both the outcome and the spawn, so the magma stays as it was
    // until the coin numbered BurnCoinNum arrives.
    if (CoinGateHolds(contact, Constant::Game::CoinMagmaInteractiveCount, &DRConstant::BurnCoinNum)) return;
    OutcomeShownByHero(*contact.Result);
    SpawnOrLeave(*contact.Sender, *contact.Result);
}

void InteractionHandlers::OnRoleElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<RoleElementEventArgs>(sender, e, ElementId::Role, Gate::CanTrigger);
    auto* hero = contact ? dynamic_cast<HumanoidElement*>(contact.Sender) : nullptr;
    if (!hero) return;
    // This has to come before StopInteracting. Otherwise the first coin could end the hero's
    // contacts, and the count would never reach GetCoinNum.
    if (CoinGateHolds(contact, Constant::Game::CoinRoleInteractiveCount, &DRConstant::GetCoinNum)) return;
    const DRInteractiveResult& result = *contact.Result;
    StopInteracting(*hero, result);
    if (result.Victory()) {
        m_Outcome.OnSuccessMoment();
        // The hero must stop looking for targets as well as moving, since the search could set him
        // walking again while the coins fly to him.
        hero->StopCheckTargetAndMove();
        hero->StopMove();
        StartCoinFlight(*hero);
    }
    if (result.Fail()) {
        m_Outcome.OnFailMoment();
        SetDeadOnce(*hero);
    }
    const std::string& animation = result.Animation();
    if (AsksForDeath(animation)) {
        // Here the animation starts before SetDead, the reverse of DieThenAnimate. If the failing
        // result has already killed him, SetDeadOnce does nothing more.
        hero->PlayAnimation(animation);
        SetDeadOnce(*hero);
    } else if (!animation.empty()) {
        // Played once the hero stands again, so a fall is not cut short.
        hero->SafePlayAnimation(animation);
    }
    // Runs after the result has been applied, so a hero killed by this very contact with magma
    // dissolves at once.
    HitByTarget(*hero, contact);
}

void InteractionHandlers::OnMonsterElementEvent(Framework::EventSender sender,
                                                const Framework::EventArgs& e) {
    const Contact contact = Accept<MonsterElementEventArgs>(sender, e, ElementId::Monster);
    auto* monster = contact ? dynamic_cast<HumanoidElement*>(contact.Sender) : nullptr;
    if (!monster) return;
    // Any contact with a result halts a walking monster, even when the row asks for nothing else.
    if (monster->IsMoving()) monster->StopMove();
    StopInteracting(*monster, *contact.Result);
    Outcome(*contact.Result);
    // Killing comes before HitByTarget: a row for magma with a "Dead" animation makes the monster
    // dead first, and the same contact can then dissolve it.
    DieThenAnimate(*monster, contact.Result->Animation());
    HitByTarget(*monster, contact);
}

void InteractionHandlers::OnWomanElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<WomanElementEventArgs>(sender, e, ElementId::Woman);
    auto* woman = contact ? dynamic_cast<HumanoidElement*>(contact.Sender) : nullptr;
    if (!woman) return;
    const DRInteractiveResult& result = *contact.Result;
    StopInteracting(*woman, result);
    if (result.Victory()) m_Outcome.OnSuccessMoment();
    // A failing result kills her whatever its animation says, and the hero shows the failure in
    // her place. If the animation also asks for death, SetDeadOnce keeps her from dying twice.
    if (result.Fail()) {
        m_Outcome.OnFailMoment();
        SetDeadOnce(*woman);
        HeroShowsFailure();
    }
    DieThenAnimate(*woman, result.Animation());
    HitByTarget(*woman, contact);
}

void InteractionHandlers::OnTreasureElementEvent(Framework::EventSender sender,
                                                 const Framework::EventArgs& e) {
    const Contact contact = Accept<TreasureElementEventArgs>(sender, e, ElementId::Treasure);
    auto* treasure = contact ? dynamic_cast<TreasureElement*>(contact.Sender) : nullptr;
    if (!treasure) return;
    const DRInteractiveResult& result = *contact.Result;
    StopInteracting(*treasure, result);
    OutcomeShownByHero(result);
    if (!result.Animation().empty()) {
        // Its animations are authored upright, whatever the chest was knocked to.
        treasure->GetTransform().SetRotation({});
        treasure->PlayAnimation(result.Animation());
    }
    if (BurnsOrCuts(contact)) {
        // Dissolving is not started again once it runs, but smoke appears on every burning or
        // cutting contact that gets this far.
        if (!treasure->IsDissolve()) treasure->Dissolve();
        ShowSmokeAt(*treasure);
    }
}

void InteractionHandlers::OnEndElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    // Nothing here stops further contacts, so the same end may report again; LevelOutcome opens no
    // second form while one is pending.
    if (const Contact contact = Accept<EndElementEventArgs>(sender, e, ElementId::End))
        Outcome(*contact.Result);
}

void InteractionHandlers::OnCoinElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<CoinElementEventArgs>(sender, e, ElementId::Coin);
    if (!contact) return;
    LeaveIfDisappear(contact);
    // The coin may already be hidden by now. It still has a position, and the smoke is an entity
    // of its own, so it shows all the same.
    if (contact.TargetIs(ElementId::Magma)) ShowSmokeAt(*contact.Sender);
}

void InteractionHandlers::OnPoisonGasElementEvent(Framework::EventSender sender,
                                                  const Framework::EventArgs& e) {
    const Contact contact = Accept<PoisonGasElementEventArgs>(sender, e, ElementId::PoisonGas);
    if (contact) LeaveIfDisappear(contact);
}

void InteractionHandlers::OnWeaponElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    const Contact contact = Accept<WeaponElementEventArgs>(sender, e, ElementId::Weapon);
    if (!contact) return;
    const DRInteractiveResult& result = *contact.Result;
    LeaveIfDisappear(contact);
    StopInteracting(*contact.Sender, result);
    // A weapon that is not an AnimatorElement still leaves and stops interacting; it merely has no
    // animation to play.
    auto* weapon = dynamic_cast<AnimatorElement*>(contact.Sender);
    if (weapon && !result.Animation().empty()) weapon->PlayAnimation(result.Animation());
}

void InteractionHandlers::OnCageElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    LeaveAndStopInteracting(Accept<CageElementEventArgs>(sender, e, ElementId::Cage));
}

void InteractionHandlers::OnMirrorElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    LeaveAndStopInteracting(Accept<MirrorElementEventArgs>(sender, e, ElementId::Mirror));
}

// Rocks, stones and thorns change nothing through their own results; the other party's handler decides.
void InteractionHandlers::OnRockElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    // The contact itself is dropped, but the lookup inside Accept still logs a table error for
    // this pair of kinds.
    Accept<RockElementEventArgs>(sender, e, ElementId::Rock);
}

void InteractionHandlers::OnStoneElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    Accept<StoneElementEventArgs>(sender, e, ElementId::Stone);
}

void InteractionHandlers::OnThornElementEvent(Framework::EventSender sender, const Framework::EventArgs& e) {
    // The kind asked for is Weapon, because that is what thorns report as; only the record class
    // tells them apart here.
    Accept<ThornElementEventArgs>(sender, e, ElementId::Weapon);
}

}  // namespace GameMain
