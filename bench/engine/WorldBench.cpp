// A frame of 5 000 live objects that move in their update, a tenth of them also running a sequence and a
// repeated call, and the heap allocations one such frame makes once it is warm (the goal is none).
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"
#include "engine/World.h"

namespace {

constexpr int ObjectCount = 5000;

struct Mover : Engine::Component {
    float phase = 0;
    void OnUpdate() override {
        phase += GetTime().DeltaTime;
        GetTransform().SetLocalPosition({phase, 0, 0});
    }
    void OnFixedUpdate() override { phase *= 0.999f; }
};

Engine::Sequence Pulse(Mover& mover) {
    for (;;) {
        mover.phase = 0;
        co_await Engine::Seconds(0.25);
    }
}

void BuildWorld(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Level");
    for (int i = 0; i < ObjectCount; ++i) {
        Engine::SceneObject& o = world.CreateObject("Element", &root.GetTransform());
        Mover& m = o.AddComponent<Mover>();
        if (i % 10 == 0) {
            m.StartSequence(Pulse(m));
            m.InvokeRepeating("tick", 0.1, 0.1, [&m] { m.phase += 1; });
        }
    }
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60);  // warm: starts done, lists sized
}

void BM_WorldFrame5000Objects(benchmark::State& state) {
    Engine::World world;
    BuildWorld(world);
    std::uint64_t frames = 0;
    std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_WorldFrame5000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
