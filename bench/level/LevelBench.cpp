// Level 2, the busiest of chapter 1 (the hero, the chest, five coins and a spiked ball as live bodies,
// three strips of thorns, two pins and the sliding bridge), loaded in the desktop host run headless: the
// cost of one physics step, and the heap allocations of one frame of steady play (the goal is none),
// waiting for the player and with the hint's hand showing the first pin.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "common/AllocationCounter.h"
#include "engine/HeadlessDriver.h"
#include "game/hints/TipController.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace {

constexpr int BusiestLevel = 2;
// Frames from the level's start until its scene-wait cover has gone and its bodies have come to rest.
constexpr long SettleFrames = 240;

// The host playing the level, with a data folder of its own that goes with it.
class LevelRun {
public:
    explicit LevelRun(bool hint = false) {
        std::filesystem::remove_all(m_Data);
        App::AppOptions options;
        options.Headless = true;
        options.Level = BusiestLevel;
        options.DataDir = m_Data.string();
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Data), nullptr);
        m_Host->RunHeadlessUntil(
            [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); }, 600);
        if (GameMain::TipController* tip = GameMain::TipController::Instance(); tip && hint) tip->StartTip();
        Frames(SettleFrames);
    }
    ~LevelRun() {
        m_Host.reset();
        std::filesystem::remove_all(m_Data);
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    bool Playing() const { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); }
    Engine::World& World() { return m_Host->Game().World(); }
    void Frames(long count) {
        for (long i = 0; i < count; ++i) World().Frame(Engine::HeadlessDriver::FrameTime);
    }

private:
    std::filesystem::path m_Data = std::filesystem::temp_directory_path() / "pinfall-bench-level";
    std::unique_ptr<App::GameHost> m_Host;
};

void BM_LevelPhysicsStep(benchmark::State& state) {
    LevelRun run;
    if (!run.Playing()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) run.World().FixedStep();
}
BENCHMARK(BM_LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

// state.range(0): whether the hint's hand loops over the first pin meanwhile.
void BM_LevelSteadyFrame(benchmark::State& state) {
    LevelRun run(state.range(0) != 0);
    if (!run.Playing()) {
        state.SkipWithError("the level did not start");
        return;
    }
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        run.Frames(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_LevelSteadyFrame)->ArgName("hint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);  // the game's start-up lines would drown the figures
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
