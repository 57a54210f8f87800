// A controller asset ("*.controller.json"): the named states of an animation state machine, each playing
// one clip (looping or not, at a speed), and the state it starts in. Read once and shared, read-only,
// by every animator that uses it (AnimationAssets keeps it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/anim/animator/AnimationClip.h"

namespace Engine {

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    bool Loop = true;
    float Speed = 1;  // clip seconds per second, not negative
};

class AnimatorController {
public:
    // The clip of an asset path; none with `error` naming the path and the fault.
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(std::string_view, std::string&)>;

    // Reads a controller file's JSON; a fault (also a clip that cannot be loaded) raises SceneFileError.
    static std::shared_ptr<const AnimatorController> Read(const Json& json, const FieldContext& context,
                                                          const ClipLoader& loadClip);

    const std::string& Name() const { return m_Name; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    int DefaultState() const { return m_DefaultState; }
    // Index of the state of that name, or -1.
    int Find(std::string_view name) const;

private:
    std::string m_Name;
    std::vector<AnimatorState> m_States;
    int m_DefaultState = 0;
};

}  // namespace Engine
