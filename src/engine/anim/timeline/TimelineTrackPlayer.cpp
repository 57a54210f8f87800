/*
 * Plays one track of a timeline on the object bound to it. Bind resolves the target and prepares
 * bound clips for animation and transform tracks, Apply then shows the track at a given time, and
 * EndPlay settles an activation track. The object and Animator are held through Ref and fetched
 * again on each use, so an unbound track does nothing. BeginPlay or a Bind while playing must
 * record the active flag before Apply changes it, or a revert would restore the wrong state.
 */
#include "engine/anim/timeline/TimelineTrackPlayer.h"

#include <algorithm>

#include "engine/Log.h"

namespace Engine {

namespace {

// Accepts an object or one of its components; null and other types of Object give null, which
// callers treat as unbound.
SceneObject* ObjectOf(Object* target) {
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->Owner();
    return nullptr;
}

}  // namespace

void TimelineTrackPlayer::Bind(Object* target, bool playing) {
    // Cleared before the target is looked at, so binding to null leaves no clips or Animator from
    // the previous binding.
    m_Clips.clear();
    m_Animator = nullptr;
    if (m_Track->Kind == TimelineTrackKind::Animation) {
        BindAnimator(target);
        return;
    }
    m_Object = ObjectOf(target);
    SceneObject* object = m_Object.Get();
    if (!object) return;
    if (m_Track->Kind == TimelineTrackKind::Transform) m_Clips.emplace_back().Bind(m_Track->Curves, *object);
    // BeginPlay has already run by then, so without this EndPlay would give the new object the old
    // one's flag.
    if (playing) m_WasActive = object->ActiveSelf();
}

void TimelineTrackPlayer::BindAnimator(Object* target) {
    auto* animator = dynamic_cast<Animator*>(target);
    SceneObject* object = ObjectOf(target);
    if (!animator && object) animator = object->GetComponent<Animator>();
    if (!animator && object)
        Log::Warning("Timeline track '{0}' is bound to '{1}', which has no Animator", m_Track->Name,
                     object->Name());
    m_Animator = animator;
    // Taken from the Animator, not the target; without an Animator it is null, which makes Apply
    // return early.
    m_Object = animator ? &animator->Owner() : nullptr;
    if (!animator) return;
    // Bound clips share their index with the track's clips; ApplyAnimation relies on this.
    m_Clips.resize(m_Track->Clips.size());
    for (size_t i = 0; i < m_Clips.size(); ++i) m_Clips[i].Bind(m_Track->Clips[i].Clip, animator->Owner());
}

Object* TimelineTrackPlayer::Binding() const {
    if (m_Track->Kind == TimelineTrackKind::Animation) return m_Animator.Get();
    return m_Object.Get();
}

void TimelineTrackPlayer::BeginPlay() {
    if (SceneObject* object = m_Object.Get()) m_WasActive = object->ActiveSelf();
}

void TimelineTrackPlayer::Apply(double time) const {
    SceneObject* object = m_Object.Get();
    if (!object) return;
    switch (m_Track->Kind) {
        case TimelineTrackKind::Animation:
            ApplyAnimation(time);
            break;
        case TimelineTrackKind::Activation:
            object->SetActive(std::any_of(m_Track->Intervals.begin(), m_Track->Intervals.end(),
                                          [time](const TimelineInterval& i) { return i.Contains(time); }));
            break;
        case TimelineTrackKind::Transform:
            // Bind adds this one entry whenever it sets the object of a transform track, so
            // front() exists here.
            m_Clips.front().Apply(m_Track->Curves->ClipTime(time, false));
            break;
        case TimelineTrackKind::Signal:
            break;
    }
}

// The clip that started last is shown, held at its end until the next one starts.
void TimelineTrackPlayer::ApplyAnimation(double time) const {
    if (!m_Animator) return;
    const auto& clips = m_Track->Clips;
    // Needs clips sorted by Start. With starts 0, 2 and 5, time 3 finds the clip at 5, so index 1
    // is shown; time 2 also gives index 1. Before the first start nothing is applied.
    auto next = std::upper_bound(clips.begin(), clips.end(), time,
                                 [](double t, const TimelineClip& c) { return t < c.Start; });
    if (next == clips.begin()) return;
    const size_t index = static_cast<size_t>(next - clips.begin()) - 1;
    m_Clips[index].Apply(clips[index].ClipTimeAt(time));
}

void TimelineTrackPlayer::EndPlay() const {
    SceneObject* object = m_Object.Get();
    if (!object || m_Track->Kind != TimelineTrackKind::Activation) return;
    switch (m_Track->PostPlayback) {
        case ActivationPostPlayback::Revert:
            object->SetActive(m_WasActive);
            break;
        case ActivationPostPlayback::Active:
        case ActivationPostPlayback::Inactive:
            object->SetActive(m_Track->PostPlayback == ActivationPostPlayback::Active);
            break;
        case ActivationPostPlayback::LeaveAsIs:
            break;
    }
}

}  // namespace Engine
