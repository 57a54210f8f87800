// Level 2, the busiest of chapter 1 (the hero, the chest, five coins and a spiked ball as live bodies,
// three strips of thorns, two pins and the sliding bridge), loaded in the desktop host run headless: the
// cost of one physics step, and the heap allocations per frame of steady play (the goal is none): waiting
// for the player, with the hint's hand looping over the first pin, and with the bridge sliding from end to
// end while the coins fly into the hero again and again. Chapter 3 the same way: each level waiting with
// its ropes hanging and its beams traced every step, and level 12's beam swept to and fro by its mirror.
// Also chapter 4's waiting levels: an arrow trap watching its line every physics step (15), and two
// monsters searching for prey every second (16); and chapter 5's after their opening cutscenes, the
// controller kept with the level (17, 20 with its lava), and a frame of level 17's opening cutscene.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "common/AllocationCounter.h"
#include "engine/HeadlessDriver.h"
#include "engine/behaviour/BehaviourTree.h"
#include "game/characters/RoleElement.h"
#include "game/hints/PlayableController.h"
#include "game/hints/TipController.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/CoinElement.h"
#include "game/mechanisms/RotarySwitchElement.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace {

constexpr int BusiestLevel = 2;
// Frames from the level's start until its scene-wait cover has gone and its bodies have come to rest.
constexpr long SettleFrames = 240;
// Frames counted: 100 s of play, inside the saved record's 300 s autosave, which writes its JSON and the
// settings store (allocating, by design) and is no frame's work.
constexpr long MeasuredFrames = 6000;

// The host playing the level, with a data folder of its own that goes with it.
class LevelRun {
public:
    explicit LevelRun(bool hint = false, int level = BusiestLevel, long settleFrames = SettleFrames) {
        std::filesystem::remove_all(m_Data);
        App::AppOptions options;
        options.Headless = true;
        options.Level = level;
        options.DataDir = m_Data.string();
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Data), nullptr);
        m_Host->RunHeadlessUntil(
            [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); }, 600);
        if (GameMain::TipController* tip = GameMain::TipController::Instance(); tip && hint) tip->StartTip();
        Frames(settleFrames);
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

// Keeps the level's mechanisms at work with the hero held still (its tree off, so it never walks onto the
// moving bridge): the bridge is sent to its other end whenever it rests, and once every coin has flown
// into the hero they are put back where they started and fly again, as at a win. What these starts
// allocate is counted apart: it belongs to a gesture or a win, not to the frames that play them out.
class LevelMotion {
public:
    explicit LevelMotion(Engine::World& world) {
        Engine::BehaviourTree::DisableAll();
        if (Engine::SceneObject* bridge = world.Find("Level2/Bridge"))
            m_Bridge = bridge->GetComponent<GameMain::BoltParallelElement>();
        if (!GameMain::RoleElement::AllRoles().empty())
            m_Hero = GameMain::RoleElement::AllRoles().front().Get();
        for (const Engine::Ref<GameMain::CoinElement>& coin : GameMain::CoinElement::AllCoins())
            m_Coins.emplace_back(coin.Get(), coin->GetTransform().Position());
    }

    bool Ready() const { return m_Bridge && m_Hero && !m_Coins.empty(); }
    void Drive() {
        if (!m_Bridge->IsMoving() && !m_Bridge->IsShaking())
            Count(m_Slides, [&] { m_Bridge->OnPointerClick({}); });
        const bool landed = std::none_of(m_Coins.begin(), m_Coins.end(),
                                         [](auto& coin) { return coin.first->Owner().ActiveSelf(); });
        if (landed || !m_Flown) Count(m_Flights, [&] { Fly(); });
    }

    // Counts from here on only, once the pools are warm.
    void ClearCounts() { m_Slides = m_Flights = {}; }
    int Slides() const { return m_Slides.Count; }
    int Flights() const { return m_Flights.Count; }
    double PerSlide() const { return m_Slides.PerStart(); }
    double PerFlight() const { return m_Flights.PerStart(); }
    std::uint64_t Allocations() const { return m_Slides.Allocations + m_Flights.Allocations; }

private:
    struct Starts {
        int Count = 0;
        std::uint64_t Allocations = 0;
        double PerStart() const { return Count ? static_cast<double>(Allocations) / Count : 0; }
    };
    template <class Start>
    static void Count(Starts& starts, Start&& start) {
        const std::uint64_t before = Bench::AllocationCount();
        start();
        starts.Allocations += Bench::AllocationCount() - before;
        ++starts.Count;
    }
    void Fly() {
        m_Flown = true;
        for (auto& [coin, home] : m_Coins) {
            coin->Owner().SetActive(true);
            coin->GetTransform().SetPosition(home);
        }
        GameMain::GameEntry::Procedure()->StartSequence(
            GameMain::CoinElement::FlyCoins(Engine::Ref<GameMain::BaseInteractionElement>(m_Hero)));
    }

    GameMain::BoltParallelElement* m_Bridge = nullptr;
    GameMain::RoleElement* m_Hero = nullptr;
    std::vector<std::pair<GameMain::CoinElement*, Engine::Vec3>> m_Coins;
    Starts m_Slides, m_Flights;
    bool m_Flown = false;
};

// Plays one frame per iteration after `before` (which readies it), and reports the heap allocations per
// frame, less those that `uncounted` says were made meanwhile but not by the frames.
template <class Before, class Uncounted>
void MeasureFrames(benchmark::State& state, LevelRun& run, Before&& before, Uncounted&& uncounted) {
    std::uint64_t frames = 0;
    const std::uint64_t start = Bench::AllocationCount();
    for (auto _ : state) {
        before();
        run.Frames(1);
        ++frames;
    }
    const std::uint64_t made = Bench::AllocationCount() - start - uncounted();
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
}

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
    MeasureFrames(
        state, run, [] {}, [] { return std::uint64_t{0}; });
}
BENCHMARK(BM_LevelSteadyFrame)
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// state.range(0): the level, waiting for the player.
void BM_WatchingLevelFrame(benchmark::State& state) {
    LevelRun run(false, static_cast<int>(state.range(0)));
    if (!run.Playing()) {
        state.SkipWithError("the level did not start");
        return;
    }
    MeasureFrames(
        state, run, [] {}, [] { return std::uint64_t{0}; });
}
BENCHMARK(BM_WatchingLevelFrame)
    ->ArgName("level")
    ->DenseRange(9, 12)
    ->Arg(15)
    ->Arg(16)
    ->Arg(17)
    ->Arg(20)
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// Level 17's opening cutscene, from the level procedure's start: the claw and the companion on transform
// tracks, her model on clips, input blocked. The frames counted all fall inside the cutscene.
void BM_CutsceneFrame(benchmark::State& state) {
    LevelRun run(false, 17, 10);
    const GameMain::PlayableController* cutscene = GameMain::PlayableController::Instance();
    if (!run.Playing() || !cutscene || cutscene->StartPlayableEnded()) {
        state.SkipWithError("level 17 did not start inside its opening cutscene");
        return;
    }
    MeasureFrames(
        state, run, [] {}, [] { return std::uint64_t{0}; });
    state.counters["still_playing"] = cutscene->StartPlayableEnded() ? 0 : 1;
}
BENCHMARK(BM_CutsceneFrame)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_LevelMotionFrame(benchmark::State& state) {
    LevelRun run;
    LevelMotion motion(run.World());
    if (!run.Playing() || !motion.Ready()) {
        state.SkipWithError("the level did not start with its bridge, hero and coins");
        return;
    }
    for (long i = 0; i < SettleFrames; ++i) {  // warm: a few slides and flights
        motion.Drive();
        run.Frames(1);
    }
    motion.ClearCounts();
    MeasureFrames(
        state, run, [&] { motion.Drive(); }, [&] { return motion.Allocations(); });
    state.counters["slides"] = motion.Slides();
    state.counters["flights"] = motion.Flights();
    state.counters["allocs_per_slide"] = motion.PerSlide();
    state.counters["allocs_per_flight"] = motion.PerFlight();
}
BENCHMARK(BM_LevelMotionFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

// Level 12 with its hero held still: the mirror is turned again whenever a turn ends, one way and back,
// so the beam's legs change length and heading every step (between the floor and the ceiling, off the
// roof and out into the open left of it, never over the treasure).
void BM_BeamSweepFrame(benchmark::State& state) {
    LevelRun run(false, 12);
    Engine::SceneObject* mirror = run.World().Find("Level12/Mirror");
    auto* rotary = mirror ? mirror->GetComponent<GameMain::RotarySwitchElement>() : nullptr;
    if (!run.Playing() || !rotary) {
        state.SkipWithError("the level did not start with its mirror");
        return;
    }
    Engine::BehaviourTree::DisableAll();
    int turns = 0;
    auto turn = [&] {
        if (rotary->IsRotating()) return;
        // Above the hub, to the right or to the left: a turn one way or the other, a press each.
        Engine::PointerEventData drag;
        drag.Position = {270, 900};
        drag.Delta = {turns++ % 2 == 0 ? 10.0f : -10.0f, 0};
        rotary->OnPointerDown(drag);
        rotary->OnDrag(drag);
        rotary->OnPointerUp(drag);
    };
    for (long i = 0; i < SettleFrames; ++i) {
        turn();
        run.Frames(1);
    }
    const Bench::AllocationTrace trace;
    MeasureFrames(state, run, turn, [] { return std::uint64_t{0}; });
    state.counters["turns"] = turns;
}
BENCHMARK(BM_BeamSweepFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);  // the game's start-up lines would drown the figures
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
