// A named call at a time of a clip or a timeline's signal track, and the walk over the calls a playhead
// passes in one step. Plain values owned by their clip.
#pragma once

#include <cmath>
#include <span>
#include <string>

namespace Engine {

struct AnimationEvent {
    float Time = 0;    // seconds into the clip
    std::string Name;  // what the receiver does
    std::string Arg;   // an optional string for it
};

// Calls visit(event) for every event of `events` (in time order, within 0..duration) that a playhead
// passes moving from `from` to `to` seconds: those at times in [from, to). Looping, times grow past the
// duration and every loop passes its events again; not looping, a step that reaches the end also passes
// the events at the very end. Stops early when visit returns false.
template <class Visit>
void ForEachEventPassed(std::span<const AnimationEvent> events, double duration, bool loop, double from,
                        double to, Visit&& visit) {
    if (events.empty() || !(from < to)) return;
    if (!loop || duration <= 0) {
        const bool reachesEnd = to >= duration;
        for (const AnimationEvent& e : events)
            if (e.Time >= from && (e.Time < to || (reachesEnd && e.Time >= duration)))
                if (!visit(e)) return;
        return;
    }
    for (double loopStart = std::floor(from / duration) * duration; loopStart < to; loopStart += duration)
        for (const AnimationEvent& e : events) {
            const double at = loopStart + e.Time;
            if (at >= from && at < to && !visit(e)) return;
        }
}

}  // namespace Engine
