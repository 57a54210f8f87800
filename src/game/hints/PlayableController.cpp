/*
 * Runs a level's opening and success timelines. OnCreate hooks the opening player's start and stop
 * signals, and OnStart plays it. The start handler blocks input, points tracks at the worn skin
 * and takes the bound elements out of play, remembering them in m_InteractionElements. The stop
 * handler unblocks input, switches those elements back on and calls the waiting listeners. The
 * success timeline waits for a stage event, which is subscribed to only while the component is
 * enabled.
 */
#include "game/hints/PlayableController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/animator/Animator.h"
#include "framework/event/EventBus.h"
#include "game/characters/HumanoidElement.h"
#include "game/characters/RoleElement.h"
#include "game/play/AnimatorElement.h"
#include "game/play/GamingStageEventArgs.h"
#include "game/play/InputController.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

void PlayableController::OnCreate() {
    LevelSingleton::OnCreate();
    if (Engine::TimelinePlayer* start = m_StartCutscenePlayer.Get()) {
        m_StartedId = start->Started().Add([this](Engine::TimelinePlayer& p) { OnCutscenePlayerStart(p); });
        m_StoppedId = start->Stopped().Add([this](Engine::TimelinePlayer& p) { OnCutscenePlayerStop(p); });
        // OnStart calls Play itself, so the timeline must not also start on its own.
        start->SetPlayOnCreate(false);
    } else {
        Engine::Log::Warning("'{0}' has no opening cutscene to play.", Owner().Name());
    }
    if (Engine::TimelinePlayer* success = m_SuccessCutscenePlayer.Get()) success->SetPlayOnCreate(false);
}

void PlayableController::OnStart() {
    if (Engine::TimelinePlayer* start = m_StartCutscenePlayer.Get()) start->Play();
}

void PlayableController::OnEnable() {
    if (HasSuccessCutscenePlayer()) Subscribe(true);
}

void PlayableController::OnDisable() {
    if (HasSuccessCutscenePlayer()) Subscribe(false);
    // Listeners still waiting are dropped here and have to be added again if they are wanted after
    // the component is re-enabled.
    m_OnStartPlayableEnd.clear();
}

void PlayableController::OnDestroy() {
    // The handlers capture this, so they must leave the player's signals before this object is
    // gone. The ids are the ones stored in OnCreate.
    if (Engine::TimelinePlayer* start = m_StartCutscenePlayer.Get()) {
        start->Started().Remove(m_StartedId);
        start->Stopped().Remove(m_StoppedId);
    }
}

void PlayableController::Subscribe(bool subscribe) {
    Framework::EventBus* events = GameEntry::Event();
    if (!events) return;
    // Built the same way for both directions, so unsubscribing names the same method and object as
    // subscribing did.
    const auto handler = Framework::EventHandler::Bind<&PlayableController::OnSuccessMoment>(this);
    if (subscribe)
        events->Subscribe(GamingStageEventArgs::EventId(), handler);
    else
        events->Unsubscribe(GamingStageEventArgs::EventId(), handler);
}

// Ids count upwards and are not reused when a listener is removed. A listener added after the
// opening has ended is not called at once; it waits for the next stop.
int PlayableController::AddStartPlayableEndListener(Listener listener) {
    const int id = m_NextListenerId++;
    m_OnStartPlayableEnd.push_back({id, std::move(listener)});
    return id;
}

void PlayableController::RemoveStartPlayableEndListener(int id) {
    std::erase_if(m_OnStartPlayableEnd, [id](const Entry& e) { return e.Id == id; });
}

void PlayableController::Pause() {
    if (Engine::TimelinePlayer* start = m_StartCutscenePlayer.Get()) start->Pause();
}

void PlayableController::Play() {
    if (Engine::TimelinePlayer* start = m_StartCutscenePlayer.Get()) start->Play();
}

void PlayableController::OnSuccessMoment(Framework::EventSender, const Framework::EventArgs& e) {
    const auto* stage = dynamic_cast<const GamingStageEventArgs*>(&e);
    // The success timeline starts at this one stage; events for other stages are ignored.
    if (!stage || stage->Stage() != GamingStage::SuccessMoment) return;
    if (Engine::TimelinePlayer* success = m_SuccessCutscenePlayer.Get()) success->Play();
}

void PlayableController::OnCutscenePlayerStart(Engine::TimelinePlayer& player) {
    Engine::Log::Info("TimeLine开始播放！");
    if (InputController* input = InputController::Instance()) input->SetBlocked(true);
    for (const Engine::TimelineTrack& track : player.Tracks()) {
        Engine::Object* bound = player.GetBinding(track.Name);
        // Skips tracks with no binding or with one that is not an Animator. The static_casts in
        // RedirectToWornSkin and TakeOutOfPlay rely on this test.
        if (!dynamic_cast<Engine::Animator*>(bound)) continue;
        if (Engine::Object* skin = RedirectToWornSkin(bound); skin != bound)
            player.SetBinding(track.Name, skin);
        // Gets the original binding rather than the skin, because the element is looked up on that
        // Animator's own object.
        TakeOutOfPlay(bound);
    }
}

// Only a model with "Root" in its name whose parent carries a RoleElement is redirected. The
// replacement is the Animator on the current skin of the first role in AllRoles; if any link is
// missing, the original binding is returned and the track stays as it was.
Engine::Object* PlayableController::RedirectToWornSkin(Engine::Object* bound) {
    auto* animator = static_cast<Engine::Animator*>(bound);
    const Engine::SceneObject& model = animator->Owner();
    const Engine::Transform* parent = model.GetTransform().Parent();
    if (model.Name().find("Root") == std::string::npos || !parent ||
        !parent->Owner().GetComponent<RoleElement>())
        return bound;
    const auto& roles = RoleElement::AllRoles();
    const RoleElement* hero = roles.empty() ? nullptr : roles.front().Get();
    Engine::SceneObject* skin = hero ? hero->CurrentSkinRoot() : nullptr;
    Engine::Animator* skinAnimator = skin ? skin->GetComponent<Engine::Animator>() : nullptr;
    return skinAnimator ? skinAnimator : bound;
}

void PlayableController::TakeOutOfPlay(Engine::Object* bound) {
    auto* element = static_cast<Engine::Animator*>(bound)->Owner().GetComponent<BaseInteractionElement>();
    // One switched off before the cutscene is not ours to switch back on.
    if (!element || !element->Enabled()) return;
    // Disabling at once also keeps the list free of doubles: when a second track is bound to the
    // same object, the check above finds its element already off.
    element->SetEnabled(false);
    element->DisableTrigger();
    m_InteractionElements.emplace_back(element);
    if (auto* animated = dynamic_cast<AnimatorElement*>(element)) animated->OnPlayableStart();
}

void PlayableController::OnCutscenePlayerStop(Engine::TimelinePlayer&) {
    Engine::Log::Info("TimeLine播放结束！");
    if (InputController* input = InputController::Instance()) input->SetBlocked(false);
    for (const Engine::Ref<BaseInteractionElement>& ref : m_InteractionElements) {
        BaseInteractionElement* element = ref.Get();
        // An element may have been destroyed while the cutscene ran, which leaves its reference
        // empty.
        if (!element) continue;
        element->SetEnabled(true);
        element->EnableTrigger();
        if (auto* humanoid = dynamic_cast<HumanoidElement*>(element)) humanoid->ForceIdle();
        if (auto* animated = dynamic_cast<AnimatorElement*>(element)) animated->OnPlayableEnd();
    }
    // Set before the listeners run, so the flag is already true while they are called.
    m_StartPlayableEnded = true;
    // A listener that adds another sees it wait for the next stop.
    std::vector<Entry> listeners = std::exchange(m_OnStartPlayableEnd, {});
    // The list has left the member by now, so each listener is called once, in the order of
    // adding, even if an earlier one removes it during this loop.
    for (const Entry& entry : listeners) entry.Call();
}

}  // namespace GameMain
