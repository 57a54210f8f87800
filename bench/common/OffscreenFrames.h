// The drawing benches' window and measured frames: SDL's offscreen driver (unless the environment names
// another video driver) in a phone-sized window of exactly 540 x 960 pixels, with fixed 1/60 s frames.
#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/AllocationCounter.h"
#include "engine/host/WindowDriver.h"

namespace Bench {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

// Before the first window opens.
inline void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// A driver for `world` drawing with the source tree's shaders and pictures; none without GL ES 3.0.
inline std::unique_ptr<Engine::WindowDriver> OpenOffscreenWindow(Engine::World& world) {
    UseOffscreenVideo();
    Engine::WindowDriverSettings settings;
    settings.Window = Engine::WindowSettings::Exact(WindowWidth, WindowHeight);
    settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
    settings.FixedFrameTime = true;
    return Engine::WindowDriver::Open(world, settings);
}

// One frame through `driver` per iteration, after three warm-up frames (glyphs, buffers, pass targets,
// materials), each waited for so that the software rasteriser's work falls inside it. Sets
// AllocsPerFrame, GameAllocsPerFrame (the program's own; the rest are the GL driver's) and the last
// frame's DrawCalls and Items. With PINFALL_BENCH_TRACE_ALLOCATIONS set, every allocation of the measured
// frames writes its call stack.
inline void MeasureFrames(benchmark::State& state, Engine::WindowDriver& driver) {
    driver.Run(3);
    glFinish();
    std::uint64_t frames = 0;
    const std::uint64_t before = AllocationCount(), own = ProgramAllocationCount();
    {
        const AllocationTrace trace;
        for (auto _ : state) {
            driver.Frame();
            glFinish();
            ++frames;
        }
    }
    // Read before the counters below, whose own map nodes would be counted.
    const auto allocations = static_cast<double>(AllocationCount() - before);
    const auto madeHere = static_cast<double>(ProgramAllocationCount() - own);
    const Engine::RenderStats& stats = driver.GetRenderer().FrameStats();
    state.counters["AllocsPerFrame"] = allocations / static_cast<double>(frames);
    state.counters["GameAllocsPerFrame"] = madeHere / static_cast<double>(frames);
    state.counters["DrawCalls"] = stats.DrawCalls;
    state.counters["Items"] = stats.Items;
}

}  // namespace Bench
