// The main menu at rest in the desktop host run headless, its Play breathing and its clouds drifting: the
// cost of a frame and its heap allocations (the goal is none).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "common/AllocationCounter.h"
#include "engine/HeadlessDriver.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureMenu.h"
#include "game/ui/UIExtension.h"

namespace {

// Frames until the menu has opened and its entrance has handed over to the rest.
constexpr long SettleFrames = 240;
// 100 s of the menu, inside the saved record's 300 s autosave (which allocates by design).
constexpr long MeasuredFrames = 6000;

void BM_MenuRestFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pinfall-bench-menu";
    std::filesystem::remove_all(data);
    App::AppOptions options;
    options.Headless = true;
    options.DataDir = data.string();
    auto host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(data), nullptr);
    host->RunHeadlessUntil(
        [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureMenu>(); }, 600);
    Engine::World& world = host->Game().World();
    for (long i = 0; i < SettleFrames; ++i) world.Frame(Engine::HeadlessDriver::FrameTime);
    Framework::UIManager* forms = GameMain::UIExtension::FormManager();
    if (!forms || !GameMain::UIExtension::HasUIForm(*forms, GameMain::UIFormId::Main)) {
        state.SkipWithError("the menu did not open");
        return;
    }
    std::uint64_t frames = 0;
    const std::uint64_t start = Bench::AllocationCount();
    for (auto _ : state) {
        world.Frame(Engine::HeadlessDriver::FrameTime);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - start) / static_cast<double>(frames);
    host.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MenuRestFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

// The game's start-up lines would drown the figures.
const bool Quiet = (spdlog::set_level(spdlog::level::warn), true);

}  // namespace

BENCHMARK_MAIN();
