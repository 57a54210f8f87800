// Frames of fluids drawn through an offscreen window, with draw calls, the heap allocations of a warm
// frame (goal 0) and time per frame: "CPU" is the game thread's own time, "Time" the wall clock including
// the software rasteriser.
// - The fluid look alone: 216 molecules (lava, water and gas, as many as level 8 has) as soft blobs on the
//   fluid layer, over a level's worth of walls, drawn with the two fluid passes (the blobs into the
//   half-size side texture, the water-and-gas pass and the lava pass over the picture) and, for the
//   passes' cost, without them.
// - The whole in-game frame of level 8, the busiest fluid level, in the game itself: backdrop, walls,
//   pins, hero, chest, its molecules and their passes, and the in-game form on top (buttons, title, coin
//   counter); left alone, and played by its hint while the lava pours into the water.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "app/GameHost.h"
#include "common/OffscreenFrames.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace Engine {
namespace {

// Runs first, before the pool below opens a window of its own that lives to the end.
// Argument: 1 plays the level by its hint (the lava pin is pulled 0.6 s in), 0 leaves it alone.
void BM_InGameFluidFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pinfall-bench-fluid-frame";
    std::filesystem::remove_all(data);
    App::AppOptions options;
    options.Level = 8;
    options.Autoplay = state.range(0) != 0;
    options.DataDir = data.string();
    {
        App::GameHost host(options, Framework::DataPaths::Resolve(data), nullptr);
        Bench::UseOffscreenVideo();
        WindowDriver* window = host.OpenExactWindow(Bench::WindowWidth, Bench::WindowHeight);
        if (!window) {
            state.SkipWithError("no offscreen GL ES 3.0 window");
            return;
        }
        for (int i = 0; i < 600 && !GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); ++i)
            window->Frame();
        window->Run(60);  // the curtain opens on the level and its form
        Bench::MeasureFrames(state, *window);
    }
    std::filesystem::remove_all(data);
}
// Two seconds of frames: played by the hint, the lava is still pouring and the gate not yet pulled. Its
// GameAllocsPerFrame are the stones built from their template as the lava cools, not steady play.
BENCHMARK(BM_InGameFluidFrame)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

constexpr int FluidLayer = 9;

struct Pool {
    World Scene;
    std::unique_ptr<WindowDriver> Driver;
    Camera* View = nullptr;

    Pool() {
        Driver = Bench::OpenOffscreenWindow(Scene);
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
    Bench::MeasureFrames(state, *pool.Driver);
}
BENCHMARK(BM_FluidFrame)->Arg(1)->Arg(0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
