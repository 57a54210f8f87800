/*
 * Works out times on a track: a clip's own time and the track's end.
 */
#include "engine/anim/timeline/TimelineTrack.h"

#include <algorithm>

namespace Engine {

// With Start 2, ClipIn 1 and Speed 2, timeline time 3 gives clip time 1 + (3 - 2) * 2 = 3.
float TimelineClip::ClipTimeAt(double t) const {
    const double local =
        ClipIn + (std::clamp(t, static_cast<double>(Start), static_cast<double>(End())) - Start) *
                     static_cast<double>(Speed);
    return Clip ? Clip->ClipTime(local, Loop) : 0.0f;
}

float TimelineTrack::End() const {
    float end = Curves ? Curves->Duration() : 0;
    for (const TimelineClip& c : Clips) end = std::max(end, c.End());
    for (const TimelineInterval& i : Intervals) end = std::max(end, i.End());
    // Signals are in time order, so the last is the latest.
    if (!Signals.empty()) end = std::max(end, Signals.back().Time);
    return end;
}

}  // namespace Engine
