// A timeline asset ("*.timeline.json"): its length and its tracks, each bound by name to an object when
// played, and every signal of its signal tracks in one time-ordered schedule. Read-only once read;
// shared by the players that load it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/anim/timeline/TimelineTrack.h"

namespace Engine {

class TimelineAsset {
public:
    // Reads the asset through AnimationAssets; none, with a warning naming the path and the fault, when
    // it (or a clip it places) cannot be read or is malformed.
    static std::shared_ptr<const TimelineAsset> Load(std::string_view assetPath);
    // Reads a timeline file's JSON; a fault raises SceneFileError naming the file and the JSON path.
    static std::shared_ptr<const TimelineAsset> Read(const Json& json, const FieldContext& context);

    const std::string& Name() const { return m_Name; }
    // "Duration" when given, else where the last item of any track ends.
    float Duration() const { return m_Duration; }
    const std::vector<TimelineTrack>& Tracks() const { return m_Tracks; }
    // Index of the track of that name, or -1.
    int Find(std::string_view trackName) const;

    // Every signal of every signal track, in time order (track order for equal times).
    const std::vector<AnimationEvent>& Signals() const { return m_Signals; }
    // The track that sends m_Signals[i].
    int SignalTrack(size_t i) const { return m_SignalTracks[i]; }

private:
    void ScheduleSignals();

    std::string m_Name;
    float m_Duration = 0;
    std::vector<TimelineTrack> m_Tracks;
    std::vector<AnimationEvent> m_Signals;
    std::vector<int> m_SignalTracks;
};

}  // namespace Engine
