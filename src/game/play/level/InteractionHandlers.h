// The level's answers to element events: for the sender's kind and the kind it touched, the interaction
// tables name a result, which these handlers apply to the sender (its fate, the level's outcome, an
// element spawned in its place). Owned by the level procedure, which subscribes them for a level run;
// the coin flight of a victory runs on GameEntry's procedure host and is stopped with the run.
#pragma once

#include <string>
#include <vector>

#include "engine/Sequence.h"
#include "framework/event/EventArgs.h"
#include "framework/event/EventHandler.h"

namespace GameMain {

class BaseInteractionElement;
class BaseInteractionElementEventArgs;
class DRInteractiveResult;
class ElementSpawner;
class HumanoidElement;
class LevelOutcome;

class InteractionHandlers {
public:
    InteractionHandlers(LevelOutcome& outcome, ElementSpawner& spawner)
        : m_Outcome(outcome), m_Spawner(spawner) {}
    InteractionHandlers(const InteractionHandlers&) = delete;
    InteractionHandlers& operator=(const InteractionHandlers&) = delete;

    // Subscribes (or unsubscribes) the sixteen handlers on GameEntry's event bus, bolts first.
    void Listen(bool listen);
    // Stops a coin flight still running.
    void StopCoinFlight();

    // The result row for element's contact with record's target; none when the tables name none, the
    // target is gone, or the target's kind has no column (that error is logged once per level run: a pour
    // of molecules meets the same missing column again and again).
    static const DRInteractiveResult* GetInteractiveResult(const BaseInteractionElement& element,
                                                           const BaseInteractionElementEventArgs& record);

    void OnCommonBoltElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnWaterElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnMagmaElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnRoleElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnMonsterElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnWomanElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnRockElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnThornElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnTreasureElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnStoneElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnEndElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnCoinElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnPoisonGasElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnWeaponElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnCageElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnMirrorElementEvent(Framework::EventSender sender, const Framework::EventArgs& e);

private:
    void SpawnOrLeave(BaseInteractionElement& sender, const DRInteractiveResult& result);
    void StartCoinFlight(HumanoidElement& hero);
    // Victory: the success moment; Fail: the fail moment (and, shown by hero, the first hero's "Fail02").
    void Outcome(const DRInteractiveResult& result);
    void OutcomeShownByHero(const DRInteractiveResult& result);

    // The lookup errors logged since the level run began (Listen(true)).
    static inline std::vector<std::string> s_LoggedLookupErrors;

    LevelOutcome& m_Outcome;
    ElementSpawner& m_Spawner;
    Engine::SequenceHandle m_CoinFlySequence;
};

}  // namespace GameMain
