// 200 crates drawn smoothed, stirred in a box by a kinematic paddle so they never settle, stepped at 50 Hz
// and drawn at 60 frames a second: what collecting their drawn poses costs a frame, what keeping their step
// poses adds to a physics step (against the same crates not smoothed, in processor time), and the heap
// allocations of a steady frame of both (the goal is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/scene/PhysicsDrawnPoses.h"

namespace Engine {
namespace {

constexpr int Columns = 10;
constexpr int Rows = 20;
constexpr float Crate = 0.2f;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;

struct Wall {
    Vec2 Center, Size;
};
constexpr Wall Walls[] = {{{0, -0.25f}, {5, 0.5f}}, {{-2.45f, 5}, {0.5f, 10}}, {{2.45f, 5}, {0.5f, 10}}};

PhysicsSettings Falling() {
    PhysicsSettings settings;
    settings.Gravity = {0, -9.81f};
    return settings;
}

class StirredCrates {
public:
    explicit StirredCrates(bool smoothed) {
        for (const Wall& w : Walls) {
            SceneObject& wall = m_World.CreateObject("Wall");
            wall.GetTransform().SetPosition(Vec3(w.Center, 0));
            wall.AddComponent<BoxCollider>().SetSize(w.Size);
        }
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                SceneObject& crate = m_World.CreateObject("Crate");
                crate.GetTransform().SetPosition({-2 + 0.4f * static_cast<float>(c) + (r % 2 ? 0.1f : 0),
                                                  0.2f + 0.3f * static_cast<float>(r), 0});
                crate.AddComponent<BoxCollider>().SetSize({Crate, Crate});
                crate.AddComponent<RigidBody>().SetInterpolate(smoothed);
            }
        m_Paddle = &m_World.CreateObject("Paddle");
        m_Paddle->AddComponent<RigidBody>().SetIsKinematic(true);
        m_Paddle->AddComponent<BoxCollider>().SetSize({0.3f, 1.5f});
        MovePaddle();
        for (int i = 0; i < WarmUpFrames; ++i) Frame(), Collect();
    }
    ~StirredCrates() { m_World.Clear(); }

    void Frame() {
        MovePaddle();
        m_World.Frame(FrameTime);
    }
    void Step() {
        MovePaddle();
        m_World.FixedStep();
    }
    std::size_t Collect() {
        m_Poses.clear();
        m_Source.CollectDrawnPoses(m_World.GetTime().StepAlpha, m_Poses);
        return m_Poses.size();
    }

private:
    void MovePaddle() {
        m_Time += FrameTime;
        m_Paddle->GetTransform().SetPosition({1.5f * std::sin(1.5f * m_Time), 0.9f, 0});
    }

    World m_World;
    PhysicsWorld m_Physics{m_World, Falling()};
    RenderSystem m_Render{m_World};  // headless: it draws nothing, the source is called here
    PhysicsDrawnPoses m_Source{m_Physics, m_Render};
    std::vector<DrawnPose> m_Poses;
    SceneObject* m_Paddle = nullptr;
    float m_Time = 0;
};

void BM_CollectDrawnPoses(benchmark::State& state) {
    StirredCrates crates(true);
    std::size_t drawn = 0;
    for (auto _ : state) benchmark::DoNotOptimize(drawn = crates.Collect());
    state.counters["Bodies"] = static_cast<double>(drawn);
}
BENCHMARK(BM_CollectDrawnPoses)->Unit(benchmark::kMicrosecond);

// This thread's processor time, so that other programs on a busy machine count against neither pool.
double CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The same crates smoothed and not, stepped in turn so that both see the same machine.
void BM_PhysicsStepSmoothedAndNot(benchmark::State& state) {
    StirredCrates smoothed(true), plain(false);
    double smoothedTime = 0, plainTime = 0;
    for (auto _ : state) {
        double start = CpuMicroseconds();
        smoothed.Step();
        double middle = CpuMicroseconds();
        plain.Step();
        smoothedTime += middle - start;
        plainTime += CpuMicroseconds() - middle;
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["SmoothedUs"] = smoothedTime / steps;
    state.counters["PlainUs"] = plainTime / steps;
    state.counters["ExtraUs"] = (smoothedTime - plainTime) / steps;
}
BENCHMARK(BM_PhysicsStepSmoothedAndNot)->Unit(benchmark::kMicrosecond);

// A whole headless frame (its physics steps) and the poses drawn after it.
void BM_SteadyFrame(benchmark::State& state) {
    StirredCrates crates(true);
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount(), box2d = Bench::Box2DAllocationCount();
    {
        const Bench::AllocationTrace trace;
        for (auto _ : state) {
            crates.Frame();
            benchmark::DoNotOptimize(crates.Collect());
            ++frames;
        }
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - before);
    const auto box2dAllocations = static_cast<double>(Bench::Box2DAllocationCount() - box2d);
    state.counters["AllocsPerFrame"] = allocations / static_cast<double>(frames);
    // What Box2D takes from the heap when an island outgrows its 100 KB scratch stack.
    state.counters["Box2DScratchAllocs"] = box2dAllocations / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
