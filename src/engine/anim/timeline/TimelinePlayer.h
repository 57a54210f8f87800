// Plays a timeline asset on the objects bound to its tracks: clips on animators, activation, curves and
// signals (named calls to the receivers on a track's object). Play, pause, resume and stop; plays by
// itself when first enabled unless told not to; tells listeners when it starts and when it stops (at
// its end or by Stop). Tracks are evaluated after every component's update, so they win over anything
// else that moves the same objects in the frame; an animator bound to a track should have its
// controller detached meanwhile. Owned by its SceneObject; the asset is shared.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineNotification.h"
#include "engine/anim/timeline/TimelineTrackPlayer.h"

namespace Engine {

enum class TimelineState { Stopped, Playing, Paused };

// What happens at the end: stop there, stay on the last frame (until Stop), or start over.
enum class TimelineWrapMode { None, Hold, Loop };

// An authored binding: the object a track drives.
struct TimelineBinding {
    std::string Track;
    Ref<SceneObject> Object;
};

class TimelinePlayer : public Component {
public:
    std::string_view TypeName() const override { return "TimelinePlayer"; }

    // From stopped: starts at time 0, tells the started listeners, then shows time 0. From paused: as
    // Resume. Nothing while playing or without an asset.
    void Play();
    void Pause();
    void Resume();
    // Ends playing or pausing: activation tracks leave their objects as they ask, time goes back to 0,
    // and the stopped listeners are told. Nothing when stopped. A player destroyed while it plays tells
    // no one; one that is disabled holds its time until enabled again.
    void Stop();

    TimelineState State() const { return m_State; }
    bool IsPlaying() const { return m_State == TimelineState::Playing; }
    double Time() const { return m_Time; }
    double Duration() const { return m_Loaded ? m_Loaded->Duration() : 0.0; }
    bool PlayOnCreate() const { return m_PlayOnCreate; }
    void SetPlayOnCreate(bool play) { m_PlayOnCreate = play; }

    // The asset loaded at creation, or none.
    const TimelineAsset* Asset() const { return m_Loaded.get(); }
    std::span<const TimelineTrack> Tracks() const;
    // The object bound to a track (the Animator, for an animation track); none for a track that is
    // unbound or unknown.
    Object* GetBinding(std::string_view trackName) const;
    // Binds a track to a scene object or a component (an animation track takes the Animator given, else
    // the one on the object); it drives the new object from the next update on. False for an unknown
    // track.
    bool SetBinding(std::string_view trackName, Object* target);

    TimelineNotification& Started() { return m_Started; }
    TimelineNotification& Stopped() { return m_Stopped; }

    // Authored.
    std::string m_Asset;  // the timeline's asset path
    bool m_PlayOnCreate = true;
    TimelineWrapMode m_WrapMode = TimelineWrapMode::None;
    std::vector<TimelineBinding> m_Bindings;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Advance(double dt);
    void ApplyTracks() const;
    void SendSignals(double from, double to, bool loop);
    TimelineTrackPlayer* FindTrack(std::string_view name);

    std::shared_ptr<const TimelineAsset> m_Loaded;
    std::vector<TimelineTrackPlayer> m_Tracks;  // one per track of the asset
    TimelineNotification m_Started;
    TimelineNotification m_Stopped;
    TimelineState m_State = TimelineState::Stopped;
    double m_Time = 0;
    unsigned m_Runs = 0;  // counts starts and stops, so a listener or signal that restarts ends the old run
    bool m_EnabledOnce = false;
};

}  // namespace Engine
