// Frames of a level's worth of tweens, and the heap allocations one warm frame makes (the goal is none):
// endless loops and shakes in steady play, and a churn of short tweens started and ended every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"

namespace {

using namespace Engine;

constexpr int ObjectCount = 1000;
constexpr float Frame = 1.0f / 60;

std::vector<Transform*> MakeObjects(World& world) {
    std::vector<Transform*> objects;
    for (int i = 0; i < ObjectCount; ++i) objects.push_back(&world.CreateObject("Element").GetTransform());
    return objects;
}

template <class Start>
void MeasureFrames(benchmark::State& state, World& world, Start&& perFrame) {
    for (int i = 0; i < 120; ++i) {  // warm: pool and lists sized
        perFrame();
        world.Frame(Frame);
    }
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        perFrame();
        world.Frame(Frame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_EndlessTweensAndShakes(benchmark::State& state) {
    World world;
    TweenManager tweens(world);
    std::vector<Transform*> objects = MakeObjects(world);
    float shown = 0;
    for (int i = 0; i < ObjectCount; ++i) {
        Transform& t = *objects[static_cast<size_t>(i)];
        if (i % 10 == 0) {
            tweens.Sequence()
                .Append(tweens.Rotate(t, Quat::FromZ(3), 0.1f))
                .Append(tweens.Rotate(t, Quat::FromZ(-3), 0.1f))
                .AppendCallback([&shown] { shown += 1; })
                .SetLoops(-1);
        } else if (i % 2 == 0) {
            tweens.Move(t, {1, 2, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo).SetUpdate(TweenUpdate::Physics);
        } else {
            tweens.Value(0.0f, 1.0f, 0.5f, [&shown](float v) { shown = v; }).SetLoops(-1).SetTarget(t);
        }
    }
    MeasureFrames(state, world, [] {});
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_EndlessTweensAndShakes)->Unit(benchmark::kMicrosecond);

void BM_ShortTweensStartedEveryFrame(benchmark::State& state) {
    World world;
    TweenManager tweens(world);
    std::vector<Transform*> objects = MakeObjects(world);
    size_t next = 0;
    MeasureFrames(state, world, [&] {
        for (int i = 0; i < 20; ++i) {
            Transform& t = *objects[next++ % objects.size()];
            tweens.Kill(t);
            tweens.Move(t, {1, 0, 0}, 0.2f).SetEase(Ease::OutQuart);
        }
    });
}
BENCHMARK(BM_ShortTweensStartedEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
