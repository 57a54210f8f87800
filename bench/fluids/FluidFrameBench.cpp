// A frame of the busiest fluid level's look drawn through the WindowDriver with the offscreen driver:
// 216 molecules (lava, water and gas, as many as level 8 has) as soft blobs on the fluid layer, over a
// level's worth of walls, drawn with the two fluid passes (the blobs into the half-size side texture, the
// water-and-gas pass and the lava pass over the picture) and, for the pass's cost, without them. Reports
// draw calls, the heap allocations of a warm frame (goal 0), and time per frame: "CPU" is the game
// thread's own time, "Time" the wall clock including the software rasteriser.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/AllocationCounter.h"
#include "engine/host/WindowDriver.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ShapeRenderer.h"

namespace Engine {
namespace {

constexpr int FluidLayer = 9;

struct Pool {
    World Scene;
    std::unique_ptr<WindowDriver> Driver;
    Camera* View = nullptr;

    Pool() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowDriverSettings settings;
        settings.Window = WindowSettings::Exact(540, 960);
        settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
        settings.FixedFrameTime = true;
        Driver = WindowDriver::Open(Scene, settings);
        if (!Driver) return;
        View = &Scene.CreateObject("Camera").AddComponent<Camera>();
        View->SetOrthographicSize(8);
        for (int i = 0; i < 40; ++i) {
            auto& wall = Scene.CreateObject("Wall").AddComponent<ShapeRenderer>();
            wall.GetTransform().SetPosition({static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) * 3 - 7, 0});
            wall.SetKind(ShapeKind::RoundedRect);
            wall.SetSize({0.9f, 0.5f});
            wall.SetRadius(0.1f);
            wall.SetStyle(ShapeStyle::Outlined({0.54f, 0.42f, 0.35f, 1}, {0.2f, 0.14f, 0.11f, 1}, 0.07f));
        }
        const Color channels[] = {{1, 0, 0, 0.7f}, {0, 1, 0, 0.7f}, {0, 0, 0, 0.45f}};
        for (int i = 0; i < 216; ++i) {
            SceneObject& molecule = Scene.CreateObject("Molecule");
            molecule.SetLayer(FluidLayer);
            const int kind = i / 72, at = i % 72;
            molecule.GetTransform().SetPosition({static_cast<float>(kind) * 3 - 4 + static_cast<float>(at % 12) * 0.2f,
                                                 static_cast<float>(at / 12) * 0.16f, 0});
            auto& blob = molecule.AddComponent<ShapeRenderer>();
            blob.SetKind(ShapeKind::Circle);
            blob.SetRadius(kind == 2 ? 0.36f : 0.3f);
            blob.SetStyle(ShapeStyle::Filled(channels[kind]));
            blob.SetMaterialName("Custom/FluidSplat");
        }
        View->SetLayerBuffer({1u << FluidLayer, 0.5f, ShaderProperty::Id("_FluidTex")});
    }

    void UsePasses(bool on) {
        View->RemovePassShader("Custom/Fluid");
        View->RemovePassShader("Custom/Metaballs_Lava");
        if (!on) return;
        View->AddPassShader("Custom/Fluid");
        View->AddPassShader("Custom/Metaballs_Lava");
    }
};

// Argument: 1 draws the fluids through their passes, 0 leaves the passes (and the blobs) out.
void BM_FluidFrame(benchmark::State& state) {
    static Pool pool;
    if (!pool.Driver) {
        state.SkipWithError("no offscreen GL ES 3.0 window");
        return;
    }
    pool.UsePasses(state.range(0) != 0);
    pool.Driver->Run(3);  // warm-up: buffers, pass targets, materials
    glFinish();
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount(), own = Bench::ProgramAllocationCount();
    for (auto _ : state) {
        pool.Driver->Frame();
        glFinish();
        ++frames;
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - before);
    const auto madeHere = static_cast<double>(Bench::ProgramAllocationCount() - own);
    state.counters["AllocsPerFrame"] = allocations / static_cast<double>(frames);
    state.counters["GameAllocsPerFrame"] = madeHere / static_cast<double>(frames);
    state.counters["DrawCalls"] = pool.Driver->GetRenderer().FrameStats().DrawCalls;
}
BENCHMARK(BM_FluidFrame)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
