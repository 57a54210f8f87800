// One track of a timeline asset and what lies on it: clips placed on an animator, intervals in which an
// object is active, key-framed curves on an object, or signals (named calls) at times. Each track is
// bound by its name to an object of the scene. Plain values owned by their TimelineAsset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"

namespace Engine {

enum class TimelineTrackKind { Animation, Activation, Transform, Signal };

// What an activation track leaves its object as when the timeline stops.
enum class ActivationPostPlayback { Revert, Active, Inactive, LeaveAsIs };

// A clip placed on an animation track.
struct TimelineClip {
    std::shared_ptr<const AnimationClip> Clip;
    float Start = 0;     // timeline seconds
    float Duration = 0;  // timeline seconds it lasts
    float ClipIn = 0;    // clip seconds skipped at its start
    float Speed = 1;     // clip seconds per timeline second
    bool Loop = false;   // repeat the clip while the item lasts, else hold its last pose

    float End() const { return Start + Duration; }
    // The clip's time at timeline time `t`, held at the item's ends.
    float ClipTimeAt(double t) const;
};

struct TimelineInterval {
    float Start = 0;
    float Duration = 0;
    float End() const { return Start + Duration; }
    bool Contains(double t) const { return t >= Start && t < End(); }
};

struct TimelineTrack {
    std::string Name;  // the binding name
    TimelineTrackKind Kind = TimelineTrackKind::Signal;
    std::vector<TimelineClip> Clips;          // animation: in order of start
    std::vector<TimelineInterval> Intervals;  // activation
    ActivationPostPlayback PostPlayback = ActivationPostPlayback::Revert;
    std::shared_ptr<const AnimationClip> Curves;  // transform: the curves, below the bound object
    std::vector<AnimationEvent> Signals;          // signal: in time order

    // The time its last item ends.
    float End() const;
};

}  // namespace Engine
