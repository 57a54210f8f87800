// Frames of twenty busy particle effects at their particle cap, and the heap allocations one warm frame
// makes (the goal is none).
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/anim/particles/ParticleEffect.h"

namespace {

using namespace Engine;

void BM_TwentyBusyEffects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 20; ++i) {
        auto object = world.CreateDetached("Sparks");
        ParticleEffect& e = object->AddComponent<ParticleEffect>();
        // At 400 a second and lifetimes averaging about 0.75 s, emission alone would hold some 300
        // alive (400 * 0.75), right at this cap.
        e.m_MaxParticles = 300;
        e.m_EmissionRate = 400;
        e.m_Bursts = {{0, 50}};
        e.m_LifetimeMin = 0.5f;
        e.m_LifetimeMax = 1.0f;
        e.m_SpreadAngle = 90;
        e.m_Gravity = {0, -9.8f};
        e.m_SizeOverLife = {{0, 1}, {1, 0}};
        e.m_ColorOverLife = {{0, Color::White()}, {1, Color::Clear()}};
        // Attached only once fully set up; the move gives up `object`, so `e` is not touched after
        // it.
        world.Attach(std::move(object));
    }
    // 120 frames are 2 s, twice the longest lifetime, so particles are already dying and being
    // replaced when counting starts.
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60);
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        ++frames;
    }
    // The right side is evaluated first, so the map entry made for the counter is not counted.
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TwentyBusyEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
