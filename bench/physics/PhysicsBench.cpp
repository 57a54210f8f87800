// Pools of 800 and 2 000 fluid molecules (each a circle body whose one solid shape is its contact volume,
// quiet towards its own tag, as the game's molecule templates are) in a container, stirred by a kinematic
// paddle or left to settle, stepped through the physics layer and, side by side, the same solid bodies in
// a bare Box2D world. Prints the cost ratio (goal <= 1.1) and the heap allocations of a steady physics step
// (goal 0).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace Engine;

constexpr float Radius = 0.1f;
constexpr float Dt = Time::FixedDeltaTime;
constexpr int WarmUpSteps = 200;

// A pool: its molecules in rows of Columns, Rows deep, in a container just wide enough.
struct Size {
    int Columns, Rows;
    float HalfWidth() const { return static_cast<float>(Columns) * Radius + 0.2f; }
};
constexpr Size Pools[] = {{20, 40}, {40, 50}};

struct Wall {
    Vec2 Center, Extent;
};
std::vector<Wall> Walls(Size pool) {
    const float w = pool.HalfWidth();
    return {{{0, -0.25f}, {2 * w + 1, 0.5f}}, {{-w - 0.25f, 5}, {0.5f, 10}}, {{w + 0.25f, 5}, {0.5f, 10}}};
}
constexpr Vec2 PaddleSize{0.3f, 1.5f};

// Rows 0.8 diameters apart, every other one shifted by a radius, as a fluid source lays them out.
Vec2 MoleculePosition(Size pool, int row, int column) {
    float d = 2 * Radius;
    return {-static_cast<float>(pool.Columns) * Radius + Radius + static_cast<float>(column) * d +
                (row % 2 ? Radius : 0),
            Radius + 0.05f + static_cast<float>(row) * 0.8f * d};
}

// The paddle sweeps the bottom of the pool; without it the pool settles and sleeps.
Vec2 PaddleAt(Size pool, int step, bool stirred) {
    float t = static_cast<float>(step) * Dt;
    float reach = pool.HalfWidth() - 0.5f;
    return {stirred ? reach * std::sin(1.5f * t) : reach, 0.9f};
}

// The game's fluid element: listens for what its contact volume (its solid circle) meets.
struct Molecule final : Component {
    int Touches = 0;
    void OnTriggerEnter(Collider&) override { ++Touches; }
    void OnCollisionEnter(const Collision&) override { ++Touches; }
};

class PlainPool {
public:
    PlainPool(Size pool, bool stirred) : m_World({0, -9.81f}), m_Pool(pool), m_Stirred(stirred) {
        b2BodyDef groundDef;
        b2Body* ground = m_World.CreateBody(&groundDef);
        for (const Wall& w : Walls(pool)) {
            b2PolygonShape box;
            box.SetAsBox(w.Extent.x / 2, w.Extent.y / 2, {w.Center.x, w.Center.y}, 0);
            b2FixtureDef def;
            def.shape = &box;
            def.friction = 0.4f;
            ground->CreateFixture(&def);
        }
        b2CircleShape circle;
        circle.m_radius = Radius;
        b2FixtureDef def;
        def.shape = &circle;
        def.friction = 0.4f;
        def.density = 1.0f / (b2_pi * Radius * Radius);  // a mass of 1, as the bodies' default
        for (int r = 0; r < pool.Rows; ++r)
            for (int c = 0; c < pool.Columns; ++c) {
                b2BodyDef body;
                body.type = b2_dynamicBody;
                body.position = {MoleculePosition(pool, r, c).x, MoleculePosition(pool, r, c).y};
                body.angularDamping = 0.05f;
                m_World.CreateBody(&body)->CreateFixture(&def);
            }
        b2BodyDef paddleDef;
        paddleDef.type = b2_kinematicBody;
        paddleDef.position = {PaddleAt(pool, 0, stirred).x, PaddleAt(pool, 0, stirred).y};
        m_Paddle = m_World.CreateBody(&paddleDef);
        b2PolygonShape paddle;
        paddle.SetAsBox(PaddleSize.x / 2, PaddleSize.y / 2);
        m_Paddle->CreateFixture(&paddle, 0);
    }
    void Step() {
        Vec2 target = PaddleAt(m_Pool, ++m_Steps, m_Stirred);
        b2Vec2 p = m_Paddle->GetPosition();
        m_Paddle->SetLinearVelocity({(target.x - p.x) / Dt, (target.y - p.y) / Dt});
        m_World.Step(Dt, 8, 3);
    }
    int Contacts() const { return m_World.GetContactCount(); }

private:
    b2World m_World;
    b2Body* m_Paddle;
    Size m_Pool;
    bool m_Stirred;
    int m_Steps = 0;
};

class LayerPool {
public:
    LayerPool(Size pool, bool stirred) : m_Physics(m_World, Settings()), m_Pool(pool), m_Stirred(stirred) {
        for (const Wall& w : Walls(pool)) {
            SceneObject& wall = m_World.CreateObject("Wall");
            wall.SetTag("Wall");
            wall.GetTransform().SetPosition(Vec3(w.Center, 0));
            wall.AddComponent<BoxCollider>().SetSize(w.Extent);
        }
        SceneObject& source = m_World.CreateObject("Source");
        for (int r = 0; r < pool.Rows; ++r)
            for (int c = 0; c < pool.Columns; ++c) {
                SceneObject& m = m_World.CreateObject("Molecule", &source.GetTransform());
                m.SetTag("Water");
                m.GetTransform().SetLocalPosition(Vec3(MoleculePosition(pool, r, c), 0));
                m.AddComponent<RigidBody>();
                auto& circle = m.AddComponent<CircleCollider>();
                circle.SetRadius(Radius);
                circle.SetIgnoreSameTag(true);
                m.AddComponent<Molecule>();
            }
        m_Paddle = &m_World.CreateObject("Paddle");
        m_Paddle->GetTransform().SetPosition(Vec3(PaddleAt(pool, 0, stirred), 0));
        m_Paddle->AddComponent<RigidBody>().SetIsKinematic(true);
        m_Paddle->AddComponent<BoxCollider>().SetSize(PaddleSize);
    }
    ~LayerPool() { m_World.Clear(); }
    void Step() {
        m_Paddle->GetTransform().SetPosition(Vec3(PaddleAt(m_Pool, ++m_Steps, m_Stirred), 0));
        m_World.FixedStep();
    }
    int Contacts() const { return m_Physics.Box2D().GetContactCount(); }

private:
    static PhysicsSettings Settings() {
        PhysicsSettings s;
        s.Gravity = {0, -9.81f};
        return s;
    }

    World m_World;
    PhysicsWorld m_Physics;
    SceneObject* m_Paddle = nullptr;
    Size m_Pool;
    bool m_Stirred;
    int m_Steps = 0;
};

// Arguments: stirred (1) or settling (0), and the pool (0: 800 molecules, 1: 2 000).
template <class Pool>
void BM_Step(benchmark::State& state) {
    Pool pool(Pools[state.range(1)], state.range(0) != 0);
    for (int i = 0; i < WarmUpSteps; ++i) pool.Step();
    for (auto _ : state) pool.Step();
}
BENCHMARK_TEMPLATE(BM_Step, PlainPool)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, LayerPool)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMicrosecond);

// This thread's processor time: other programs on a busy machine do not count against either pool.
double CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

template <class Pool>
double TimeSteps(Pool& pool, int steps) {
    double start = CpuMicroseconds();
    for (int i = 0; i < steps; ++i) pool.Step();
    return (CpuMicroseconds() - start) / steps;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct StepAllocations {
    double All, Box2D, Game;
};

template <class Pool>
StepAllocations AllocationsPerStep(Pool& pool) {
    constexpr double counted = 200;
    const std::uint64_t all = Bench::AllocationCount(), box2d = Bench::Box2DAllocationCount();
    const std::uint64_t game = Bench::ProgramAllocationCount();
    for (int i = 0; i < counted; ++i) pool.Step();
    return {static_cast<double>(Bench::AllocationCount() - all) / counted,
            static_cast<double>(Bench::Box2DAllocationCount() - box2d) / counted,
            static_cast<double>(Bench::ProgramAllocationCount() - game) / counted};
}

// Both pools advance in alternating blocks, so both see the same machine load; the ratio is the median of
// the blocks' ratios, which a burst of load in one block cannot move.
void SideBySide(Size size, bool stirred) {
    PlainPool plain(size, stirred);
    LayerPool layer(size, stirred);
    int warmUp = stirred ? WarmUpSteps : 1500;
    for (int i = 0; i < warmUp; ++i) plain.Step(), layer.Step();
    std::vector<double> plainTimes, layerTimes, ratios;
    // The stirred pool's cost swings with how many bodies hit the walls; a long run evens that out.
    for (int round = 0; round < 60; ++round) {
        plainTimes.push_back(TimeSteps(plain, 25));
        layerTimes.push_back(TimeSteps(layer, 25));
        ratios.push_back(layerTimes.back() / plainTimes.back());
    }
    const int molecules = size.Columns * size.Rows;
    const char* kind = stirred ? "stirred" : "settled";
    std::printf(
        "%d molecules, %s: Box2D alone %.1f us/step, through the physics layer %.1f us/step (medians of "
        "processor time), ratio %.3f (goal <= 1.1)\n",
        molecules, kind, Median(plainTimes), Median(layerTimes), Median(ratios));
    std::printf("%d molecules, %s: Box2D contacts %d alone, %d through the layer\n", molecules, kind,
                plain.Contacts(), layer.Contacts());

    const StepAllocations made = AllocationsPerStep(layer);
    std::printf("%d molecules, %s: heap allocations per physics step %.2f, of them %.2f Box2D's island "
                "scratch past its 100 KB stack and %.2f the game's (goal 0)\n",
                molecules, kind, made.All, made.Box2D, made.Game);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (Size size : Pools) {
        SideBySide(size, true);
        SideBySide(size, false);
    }
    return 0;
}
