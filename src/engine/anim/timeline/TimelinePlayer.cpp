/*
 * Runs a loaded timeline as a small state machine over its track players. OnCreate loads the asset
 * and binds the tracks, and each late update advances the time, applies the tracks and then sends
 * the signals passed. Listeners and signal receivers may call back into the player, so m_Runs is
 * compared before and after such calls to notice that the run has changed.
 */
#include "engine/anim/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/animator/AnimationEventReceiver.h"

namespace Engine {

void TimelinePlayer::Play() {
    if (m_State == TimelineState::Paused) {
        Resume();
        return;
    }
    if (m_State == TimelineState::Playing || !m_Loaded) return;
    m_State = TimelineState::Playing;
    m_Time = 0;
    const unsigned run = ++m_Runs;
    for (TimelineTrackPlayer& track : m_Tracks) track.BeginPlay();
    m_Started.Notify(*this);
    // A started listener may have stopped or restarted the player; this older run then leaves the
    // tracks alone.
    if (m_Runs == run) ApplyTracks();
}

void TimelinePlayer::Pause() {
    if (m_State == TimelineState::Playing) m_State = TimelineState::Paused;
}

void TimelinePlayer::Resume() {
    if (m_State == TimelineState::Paused) m_State = TimelineState::Playing;
}

// State, time and tracks are settled before the listeners are told, so a listener can call Play
// and begin a clean new run.
void TimelinePlayer::Stop() {
    if (m_State == TimelineState::Stopped) return;
    m_State = TimelineState::Stopped;
    m_Time = 0;
    ++m_Runs;
    for (const TimelineTrackPlayer& track : m_Tracks) track.EndPlay();
    m_Stopped.Notify(*this);
}

std::span<const TimelineTrack> TimelinePlayer::Tracks() const {
    if (!m_Loaded) return {};
    return m_Loaded->Tracks();
}

Object* TimelinePlayer::GetBinding(std::string_view trackName) const {
    for (const TimelineTrackPlayer& track : m_Tracks)
        if (track.Track().Name == trackName) return track.Binding();
    return nullptr;
}

bool TimelinePlayer::SetBinding(std::string_view trackName, Object* target) {
    TimelineTrackPlayer* track = FindTrack(trackName);
    if (!track) return false;
    track->Bind(target, m_State != TimelineState::Stopped);
    return true;
}

TimelineTrackPlayer* TimelinePlayer::FindTrack(std::string_view name) {
    for (TimelineTrackPlayer& track : m_Tracks)
        if (track.Track().Name == name) return &track;
    return nullptr;
}

void TimelinePlayer::OnCreate() {
    if (m_Asset.empty()) return;
    m_Loaded = TimelineAsset::Load(m_Asset);
    if (!m_Loaded) return;
    m_Tracks.reserve(m_Loaded->Tracks().size());
    for (const TimelineTrack& track : m_Loaded->Tracks()) m_Tracks.emplace_back(track);
    for (const TimelineBinding& binding : m_Bindings) {
        if (!SetBinding(binding.Track, binding.Object.Get()))
            Log::Warning("TimelinePlayer on '{0}': '{1}' has no track '{2}'", Owner().Name(), m_Asset,
                         binding.Track);
    }
}

void TimelinePlayer::OnEnable() {
    // Only the first enabling can start the timeline; later ones leave state and time as they are.
    if (m_EnabledOnce) return;
    m_EnabledOnce = true;
    if (m_PlayOnCreate) Play();
}

void TimelinePlayer::OnLateUpdate() {
    if (m_State == TimelineState::Playing) Advance(GetTime().DeltaTime);
}

// With duration 4, time 3.5 and dt 1, Loop moves the time to 0.5 but keeps `to` at 4.5, so signals
// on both sides of the wrap are found. The other modes stop at 4.
void TimelinePlayer::Advance(double dt) {
    const double duration = m_Loaded->Duration();
    const bool loop = m_WrapMode == TimelineWrapMode::Loop && duration > 0;
    const double from = m_Time;
    double to = from + dt;
    const bool ends = m_WrapMode == TimelineWrapMode::None && to >= duration;
    if (!loop) to = std::min(to, duration);
    m_Time = loop ? std::fmod(to, duration) : to;

    const unsigned run = m_Runs;
    ApplyTracks();
    SendSignals(from, to, loop);
    // The last frame is shown and its signals are sent before stopping. If a receiver paused the
    // player, the stop waits for an update after it resumes.
    if (ends && m_Runs == run && m_State == TimelineState::Playing) Stop();
}

void TimelinePlayer::ApplyTracks() const {
    for (const TimelineTrackPlayer& track : m_Tracks) track.Apply(m_Time);
}

void TimelinePlayer::SendSignals(double from, double to, bool loop) {
    const auto& signals = m_Loaded->Signals();
    if (signals.empty()) return;
    // Held here: a receiver may rebind or stop this player; the signals' texts must outlive the call.
    const std::shared_ptr<const TimelineAsset> asset = m_Loaded;
    const unsigned run = m_Runs;
    ForEachEventPassed(signals, asset->Duration(), loop, from, to, [&](const AnimationEvent& e) {
        // The event's position in the schedule gives its track.
        const size_t index = static_cast<size_t>(&e - signals.data());
        if (SceneObject* object = m_Tracks[static_cast<size_t>(asset->SignalTrack(index))].BoundObject())
            SendAnimationEvent(*object, e.Name, e.Arg);
        // Ends the sending once a receiver has stopped or restarted the player.
        return m_Runs == run;
    });
}

}  // namespace Engine
