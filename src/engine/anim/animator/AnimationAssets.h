// Where animators and timeline players get their assets. The engine cannot reach the game's resource
// manager, so the app hands in a source at start-up, e.g.
//   AnimationAssets::SetSource([&](std::string_view path, std::string& error) {
//       return resources.LoadJsonNow(path, error); });
// Parsed controllers and clips are kept by asset path and shared until Clear(). Class-wide, main thread
// only; the source must outlive every load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/FieldCodec.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/AnimatorController.h"

namespace Engine {

class AnimationAssets {
public:
    // The parsed JSON of an asset path ("Assets/GameMain/Animations/Hero.controller.json"), valid during
    // the call that asked for it; none with `error` naming the path and the fault.
    using Source = std::function<const Json*(std::string_view assetPath, std::string& error)>;
    // Reads one asset's JSON, failing through the context as scene files do.
    using Reader = std::function<void(const Json& json, const FieldContext& context)>;

    // Replaces the source and forgets every asset read through the old one.
    static void SetSource(Source source);
    // Forgets the kept controllers and clips (those in use stay alive with their users).
    static void Clear();

    // None, with a warning naming the path and the fault, when the asset (or a clip it names) cannot be
    // read or is malformed.
    static std::shared_ptr<const AnimatorController> LoadController(std::string_view assetPath);
    static std::shared_ptr<const AnimationClip> LoadClip(std::string_view assetPath);
    // The same without the warning: none with `error` naming the path and the fault, for a caller that
    // reports it as part of its own asset.
    static std::shared_ptr<const AnimationClip> LoadClip(std::string_view assetPath, std::string& error);
    // Reads another kind of animation asset (timelines); false, with the same warning, on a fault.
    static bool Read(std::string_view assetPath, const Reader& read);
};

}  // namespace Engine
