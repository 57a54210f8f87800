/*
 * Plays one state at a time. A switch of state goes through Enter, which restarts the time and
 * raises m_Entries; the update matching the mode then calls Advance, which moves the time, writes
 * the pose and sends the events passed. m_States runs parallel to the controller's states, so
 * m_State indexes both, and it is -1 while no controller is attached.
 */
#include "engine/anim/animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimationEventReceiver.h"

namespace Engine {

namespace {

// A fraction in [0, 1) that looks random across places and is the same for the same place.
double PlaceFraction(Vec3 place) {
    // The large factor leaves a fraction that changes strongly between nearby places. Subtracting
    // the floor keeps negative products in range too: -2.3 gives 0.7.
    const double h = std::sin(place.x * 12.9898 + place.y * 78.233 + place.z * 37.719) * 43758.5453;
    return h - std::floor(h);
}

}  // namespace

bool Animator::Play(std::string_view state) {
    int index = FindOrWarn(state);
    if (index < 0) return false;
    Enter(index, 0);
    // Shown on the very next drawing, not one frame later (a menu's entrance would show the whole menu).
    m_States[static_cast<size_t>(index)].Apply(Current().Clip->ClipTime(0, Current().Loop));
    return true;
}

bool Animator::CrossFade(std::string_view state, float fixedSeconds) {
    int index = FindOrWarn(state);
    if (index < 0) return false;
    ++m_CrossFades;
    // Unlike Play, nothing is written here: Enter records the pose shown now, and the next Advance
    // writes the first mix. With a fade of zero or less, that Advance writes the new clip
    // unblended.
    Enter(index, fixedSeconds);
    return true;
}

bool Animator::HasState(std::string_view state) const {
    return m_Attached && m_Attached->Find(state) >= 0;
}

std::string_view Animator::CurrentStateName() const {
    return m_State < 0 ? std::string_view() : std::string_view(Current().Name);
}

float Animator::NormalizedTime() const {
    if (m_State < 0) return 0;
    float duration = Current().Clip->Duration();
    return duration > 0 ? static_cast<float>(m_Time / duration) : 1.0f;
}

bool Animator::IsPlaying() const {
    if (m_State < 0) return false;
    // A fade counts as playing even when the clip has ended: a 0.2 s clip entered with a 0.5 s
    // fade plays for 0.5 s.
    return Current().Loop || IsInTransition() || m_Time < Current().Clip->Duration();
}

std::shared_ptr<const AnimatorController> Animator::DetachController() {
    std::shared_ptr<const AnimatorController> controller = std::move(m_Attached);
    m_Attached.reset();
    m_States.clear();
    m_State = -1;
    m_FadeLength = 0;
    // Counts as a change of state, so an event walk in FireEvents stops if a receiver detaches the
    // controller.
    ++m_Entries;
    return controller;
}

void Animator::AttachController(std::shared_ptr<const AnimatorController> controller) {
    DetachController();
    if (!controller) return;
    m_Attached = std::move(controller);
    m_States.resize(m_Attached->States().size());
    for (size_t i = 0; i < m_States.size(); ++i) m_States[i].Bind(m_Attached->States()[i].Clip, Owner());
    Enter(m_Attached->DefaultState(), 0);
}

void Animator::OnCreate() {
    if (!m_Attached && !m_Controller.empty()) AttachController(AnimationAssets::LoadController(m_Controller));
    // Has to follow the attach, whose Enter sets the time to 0. Events before the chosen point are
    // not sent on the first pass.
    if (m_StartAtPlace && m_State >= 0)
        m_Time = PlaceFraction(GetTransform().Position()) * Current().Clip->Duration();
}

void Animator::OnUpdate() {
    if (m_UpdateMode == AnimatorUpdateMode::Normal) Advance(GetTime().DeltaTime);
}

void Animator::OnFixedUpdate() {
    if (m_UpdateMode == AnimatorUpdateMode::Physics) Advance(Time::FixedDeltaTime);
}

int Animator::FindOrWarn(std::string_view state) const {
    if (!m_Attached) {
        Log::Debug("Animator on '{0}' has no controller; '{1}' not played", Owner().Name(), state);
        return -1;
    }
    int index = m_Attached->Find(state);
    if (index < 0)
        Log::Warning("Animator on '{0}': controller '{1}' has no state '{2}'", Owner().Name(),
                     m_Attached->Name(), state);
    return index;
}

void Animator::Enter(int state, float fadeSeconds) {
    m_State = state;
    m_Time = 0;
    ++m_Entries;
    m_FadeTime = 0;
    m_FadeLength = std::max(fadeSeconds, 0.0f);
    // Read from the live objects before the new state writes to them, so a fade begun during
    // another starts from the mixed pose.
    if (m_FadeLength > 0) m_States[static_cast<size_t>(state)].CaptureBlendStart();
}

void Animator::Advance(float dt) {
    if (m_State < 0) return;
    const AnimatorState& state = Current();
    const double from = m_Time;
    m_Time += static_cast<double>(dt) * state.Speed;
    // Stopping exactly at the end makes its events fire once. In a 1 s clip, a step from 0.95 ends
    // at 1; the next runs from 1 to 1 and passes nothing.
    if (!state.Loop) m_Time = std::min(m_Time, static_cast<double>(state.Clip->Duration()));

    const BoundClip& clip = m_States[static_cast<size_t>(m_State)];
    const float clipTime = state.Clip->ClipTime(m_Time, state.Loop);
    if (IsInTransition()) {
        // The fade runs on unscaled time: at Speed 2 a 0.5 s fade still takes 0.5 s.
        m_FadeTime += dt;
        const float w = std::min(m_FadeTime / m_FadeLength, 1.0f);
        clip.ApplyBlended(clipTime, w);
        if (w >= 1) m_FadeLength = 0;
    } else {
        clip.Apply(clipTime);
    }
    // Comes last because a receiver may detach the controller, after which the references to the
    // state and its bound clip must not be used.
    FireEvents(state, from, m_Time);
}

void Animator::FireEvents(const AnimatorState& state, double from, double to) {
    if (state.Clip->Events().empty()) return;
    // Held here: a receiver may detach the controller, which could free the clip and its event names.
    const std::shared_ptr<const AnimationClip> clip = state.Clip;
    const bool loop = state.Loop;
    const unsigned entry = m_Entries;
    ForEachEventPassed(clip->Events(), clip->Duration(), loop, from, to, [&](const AnimationEvent& e) {
        SendAnimationEvent(Owner(), e.Name, e.Arg);
        // Replaying the same state also ends the walk, since Enter counts it as well.
        return m_Entries == entry && IsActiveAndEnabled();
    });
}

}  // namespace Engine
