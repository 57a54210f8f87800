// The driver settings of the windowed tests: an exact offscreen window, the checkout's assets, and fixed
// 1/60 s frames so every run draws the same pictures.
#pragma once

#include "engine/host/WindowDriver.h"

namespace Engine::Testing {

inline WindowDriverSettings FixedDriverSettings(int width, int height) {
    WindowDriverSettings settings;
    settings.Window = WindowSettings::Exact(width, height);
    settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
    settings.FixedFrameTime = true;
    return settings;
}

}  // namespace Engine::Testing
