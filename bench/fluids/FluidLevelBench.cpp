// The fluid levels in the desktop host run headless, frame by frame from the level's start: played by
// their hints for ten seconds (the fluids pour, lava cools into stones, the level is won), each frame's
// logic and physics in processor time (the 50th and 99th percentiles and the worst, the median of three
// runs, which alternate level by level so all see the same machine load); and left alone (pools at rest,
// gas drifting under its lid), the heap allocations per frame of that steady play (goal 0) over half a
// minute after eight seconds of settling, told apart by whose code made them. Also how many fluid
// molecules each level has.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/GameHost.h"
#include "common/AllocationCounter.h"
#include "engine/SceneObject.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace {

constexpr int Levels[] = {5, 6, 7, 8, 20, 23, 24};
constexpr int Runs = 3;
// Ten seconds of play: every hint has poured and the pools have settled well before the end.
constexpr long PlayedFrames = 600;
// Left alone: eight seconds to settle, then half a minute of rest (an allocation every few seconds shows).
constexpr long SettleFrames = 480;
constexpr long RestFrames = 1800;

double CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

int CountMolecules(Engine::SceneObject& object, int fluidLayer) {
    int count = object.Layer() == fluidLayer && object.ActiveSelf() ? 1 : 0;
    for (const Engine::Transform* child : object.GetTransform().Children())
        count += CountMolecules(child->Owner(), fluidLayer);
    return count;
}

struct Run {
    std::vector<double> FrameTimes;
    int Molecules = 0;
    // Heap allocations over the last RestFrames: all of them, the program's own (C++ new included) and
    // Box2D's island scratch; the rest are other libraries'.
    std::uint64_t Allocations = 0, Program = 0, Box2D = 0;
};

Run PlayLevel(int level, bool byHint) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pinfall-bench-fluids";
    std::filesystem::remove_all(data);
    App::AppOptions options;
    options.Headless = true;
    options.Autoplay = byHint;
    options.Level = level;
    options.DataDir = data.string();
    Run run;
    {
        App::GameHost host(options, Framework::DataPaths::Resolve(data), nullptr);
        host.RunHeadlessUntil(
            [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); }, 600);
        Engine::World& world = host.Game().World();
        const int fluidLayer = world.Layers().NameToLayer("Fluid");
        for (const auto& root : world.Roots()) run.Molecules += CountMolecules(*root, fluidLayer);
        const long frames = byHint ? PlayedFrames : SettleFrames + RestFrames;
        run.FrameTimes.reserve(frames + 1);  // growing it inside the measured frames would count
        long frame = 0;
        double last = CpuMicroseconds();
        std::uint64_t restStart = 0, programStart = 0, box2dStart = 0;
        // With PINFALL_BENCH_TRACE_ALLOCATIONS set, each allocation of the rest writes its call stack.
        std::optional<Bench::AllocationTrace> trace;
        host.RunHeadlessUntil(
            [&] {
                const double now = CpuMicroseconds();
                run.FrameTimes.push_back(now - last);
                if (++frame == frames - RestFrames) {
                    restStart = Bench::AllocationCount();
                    programStart = Bench::ProgramAllocationCount();
                    box2dStart = Bench::Box2DAllocationCount();
                    if (!byHint) trace.emplace();
                }
                last = CpuMicroseconds();
                return frame >= frames;
            },
            frames + 1);
        trace.reset();
        run.Allocations = Bench::AllocationCount() - restStart;
        run.Program = Bench::ProgramAllocationCount() - programStart;
        run.Box2D = Bench::Box2DAllocationCount() - box2dStart;
    }
    std::filesystem::remove_all(data);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::warn);
    std::vector<std::vector<Run>> played(std::size(Levels)), idle(std::size(Levels));
    for (int r = 0; r < Runs; ++r)
        for (size_t i = 0; i < std::size(Levels); ++i) played[i].push_back(PlayLevel(Levels[i], true));
    for (size_t i = 0; i < std::size(Levels); ++i) idle[i].push_back(PlayLevel(Levels[i], false));
    for (size_t i = 0; i < std::size(Levels); ++i) {
        std::vector<double> p50, p99, worst;
        for (const Run& run : played[i]) {
            p50.push_back(Percentile(run.FrameTimes, 0.5));
            p99.push_back(Percentile(run.FrameTimes, 0.99));
            worst.push_back(Percentile(run.FrameTimes, 1));
        }
        const Run& rest = idle[i].front();
        std::printf(
            "Level %d (%d fluid molecules), played by its hint: logic + physics per frame %.0f us median, "
            "%.0f us p99 (goal <= 4000), %.0f us worst; left alone: %llu heap allocations in %ld frames "
            "(%.4f a frame, goal 0), of them %llu the game's own, %llu Box2D's island scratch past its stack, "
            "%llu other libraries'\n",
            Levels[i], played[i].front().Molecules, Median(p50), Median(p99), Median(worst),
            static_cast<unsigned long long>(rest.Allocations), RestFrames,
            static_cast<double>(rest.Allocations) / static_cast<double>(RestFrames),
            static_cast<unsigned long long>(rest.Program), static_cast<unsigned long long>(rest.Box2D),
            static_cast<unsigned long long>(rest.Allocations - rest.Program - rest.Box2D));
    }
    return 0;
}
