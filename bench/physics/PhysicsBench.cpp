// A pool of 800 fluid molecules (each a circle body with a contact volume that ignores its own tag) in a
// container, stirred by a kinematic paddle, stepped through the physics layer and, side by side, the same
// solid bodies in a bare Box2D world. Prints the cost ratio (goal <= 1.25) and the heap allocations of a
// steady physics step (goal 0).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace Engine;

constexpr int Columns = 20;
constexpr int Rows = 40;
constexpr float Radius = 0.1f;
constexpr float Dt = Time::FixedDeltaTime;
constexpr int WarmUpSteps = 200;

struct Wall {
    Vec2 Center, Size;
};
constexpr Wall Walls[] = {{{0, -0.25f}, {5, 0.5f}}, {{-2.45f, 5}, {0.5f, 10}}, {{2.45f, 5}, {0.5f, 10}}};
constexpr Vec2 PaddleSize{0.3f, 1.5f};

// Rows 0.8 diameters apart, every other one shifted by a radius, as a fluid source lays them out.
Vec2 MoleculePosition(int row, int column) {
    float d = 2 * Radius;
    return {-2.0f + Radius + static_cast<float>(column) * d + (row % 2 ? Radius : 0),
            Radius + 0.05f + static_cast<float>(row) * 0.8f * d};
}

// The paddle sweeps the bottom of the pool; without it the pool settles and sleeps.
Vec2 PaddleAt(int step, bool stirred) {
    float t = static_cast<float>(step) * Dt;
    return {stirred ? 1.5f * std::sin(1.5f * t) : 1.5f, 0.9f};
}

// The game's fluid element: listens for what its contact volume meets.
struct Molecule final : Component {
    int Touches = 0;
    void OnTriggerEnter(Collider&) override { ++Touches; }
    void OnTriggerExit(Collider&) override { --Touches; }
};

class PlainPool {
public:
    explicit PlainPool(bool stirred) : m_World({0, -9.81f}), m_Stirred(stirred) {
        b2BodyDef groundDef;
        b2Body* ground = m_World.CreateBody(&groundDef);
        for (const Wall& w : Walls) {
            b2PolygonShape box;
            box.SetAsBox(w.Size.x / 2, w.Size.y / 2, {w.Center.x, w.Center.y}, 0);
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
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                b2BodyDef body;
                body.type = b2_dynamicBody;
                body.position = {MoleculePosition(r, c).x, MoleculePosition(r, c).y};
                body.angularDamping = 0.05f;
                m_World.CreateBody(&body)->CreateFixture(&def);
            }
        b2BodyDef paddleDef;
        paddleDef.type = b2_kinematicBody;
        paddleDef.position = {PaddleAt(0, stirred).x, PaddleAt(0, stirred).y};
        m_Paddle = m_World.CreateBody(&paddleDef);
        b2PolygonShape paddle;
        paddle.SetAsBox(PaddleSize.x / 2, PaddleSize.y / 2);
        m_Paddle->CreateFixture(&paddle, 0);
    }
    void Step() {
        Vec2 target = PaddleAt(++m_Steps, m_Stirred);
        b2Vec2 p = m_Paddle->GetPosition();
        m_Paddle->SetLinearVelocity({(target.x - p.x) / Dt, (target.y - p.y) / Dt});
        m_World.Step(Dt, 8, 3);
    }
    int Contacts() const { return m_World.GetContactCount(); }

private:
    b2World m_World;
    b2Body* m_Paddle;
    bool m_Stirred;
    int m_Steps = 0;
};

class LayerPool {
public:
    explicit LayerPool(bool stirred) : m_Physics(m_World, Settings()), m_Stirred(stirred) {
        for (const Wall& w : Walls) {
            SceneObject& wall = m_World.CreateObject("Wall");
            wall.SetTag("Wall");
            wall.GetTransform().SetPosition(Vec3(w.Center, 0));
            wall.AddComponent<BoxCollider>().SetSize(w.Size);
        }
        SceneObject& source = m_World.CreateObject("Source");
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                SceneObject& m = m_World.CreateObject("Molecule", &source.GetTransform());
                m.SetTag("Water");
                m.GetTransform().SetLocalPosition(Vec3(MoleculePosition(r, c), 0));
                m.AddComponent<RigidBody>();
                m.AddComponent<CircleCollider>().SetRadius(Radius);
                auto& volume = m.AddComponent<CircleCollider>();
                volume.SetRadius(Radius);
                volume.SetIsTrigger(true);
                volume.SetIgnoreSameTag(true);
                m.AddComponent<Molecule>();
            }
        m_Paddle = &m_World.CreateObject("Paddle");
        m_Paddle->GetTransform().SetPosition(Vec3(PaddleAt(0, stirred), 0));
        m_Paddle->AddComponent<RigidBody>().SetIsKinematic(true);
        m_Paddle->AddComponent<BoxCollider>().SetSize(PaddleSize);
    }
    ~LayerPool() { m_World.Clear(); }
    void Step() {
        m_Paddle->GetTransform().SetPosition(Vec3(PaddleAt(++m_Steps, m_Stirred), 0));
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
    bool m_Stirred;
    int m_Steps = 0;
};

template <class Pool>
void BM_Step(benchmark::State& state) {
    Pool pool(state.range(0) != 0);
    for (int i = 0; i < WarmUpSteps; ++i) pool.Step();
    for (auto _ : state) pool.Step();
}
BENCHMARK_TEMPLATE(BM_Step, PlainPool)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, LayerPool)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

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

double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Both pools advance in alternating blocks, so both see the same machine load.
void SideBySide(bool stirred) {
    PlainPool plain(stirred);
    LayerPool layer(stirred);
    int warmUp = stirred ? WarmUpSteps : 1500;
    for (int i = 0; i < warmUp; ++i) plain.Step(), layer.Step();
    std::vector<double> plainTimes, layerTimes;
    // The stirred pool's cost swings with how many bodies hit the walls; a long run evens that out.
    for (int round = 0; round < 60; ++round) {
        plainTimes.push_back(TimeSteps(plain, 25));
        layerTimes.push_back(TimeSteps(layer, 25));
    }
    double p = Mean(plainTimes), l = Mean(layerTimes);
    std::printf(
        "%s pool: Box2D alone %.1f us/step, through the physics layer %.1f us/step (processor time), "
        "ratio %.3f%s\n",
        stirred ? "Stirred" : "Settled", p, l, l / p, stirred ? " (goal <= 1.25)" : "");
    std::printf("%s pool: Box2D contacts %d alone, %d with the contact volumes\n",
                stirred ? "Stirred" : "Settled", plain.Contacts(), layer.Contacts());

    const StepAllocations made = AllocationsPerStep(layer);
    std::printf("%s pool: heap allocations per physics step %.2f, of them %.2f Box2D's island scratch past "
                "its 100 KB stack and %.2f the game's (goal 0)\n",
                stirred ? "Stirred" : "Settled", made.All, made.Box2D, made.Game);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SideBySide(true);
    SideBySide(false);
    return 0;
}
