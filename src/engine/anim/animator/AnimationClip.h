// A clip asset ("*.clip.json"): its length, key-framed curves on objects named by their path below the
// animated object, and events at times. Read once and shared, read-only, by every animator and timeline
// that plays it (AnimationAssets keeps it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/anim/animator/AnimationCurve.h"
#include "engine/anim/animator/AnimationEvent.h"

namespace Engine {

struct ClipCurve {
    std::string Path;  // "Body/Arm" below the animated object; empty for the object itself
    AnimationCurve Curve;
};

class AnimationClip {
public:
    // Reads a clip file's JSON; a fault raises SceneFileError naming the file and the JSON path.
    static std::shared_ptr<const AnimationClip> Read(const Json& json, const FieldContext& context);
    // The curves and events of an object written like a clip's ("Curves", and events under `eventsKey`,
    // none when it is null); the length is "Duration" when given, else the last key or event.
    static std::shared_ptr<const AnimationClip> Read(const Json& json, const FieldContext& context,
                                                     const char* eventsKey);

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    const std::vector<ClipCurve>& Curves() const { return m_Curves; }
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

    // Clip time of a playhead at `time` seconds: wrapped into the clip when looping, else held at its ends.
    float ClipTime(double time, bool loop) const;

private:
    std::string m_Name;
    float m_Duration = 0;
    std::vector<ClipCurve> m_Curves;
    std::vector<AnimationEvent> m_Events;
};

}  // namespace Engine
