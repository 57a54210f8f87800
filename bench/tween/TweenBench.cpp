// Frames of a level's worth of tweens, and the heap allocations one warm frame makes (the goal is none):
// endless loops and shakes in steady play, a churn of short tweens started and ended every frame, the
// hint's hand looping with its highlight blinking, and pins sliding while coins fly, each tween with
// callbacks that capture as much as the game's do.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"

namespace {

using namespace Engine;

constexpr int ObjectCount = 1000;
constexpr float Frame = 1.0f / 60;

// A world with its tweens and ObjectCount objects to animate, handed out in turn.
struct TweenWorld {
    TweenWorld() {
        for (int i = 0; i < ObjectCount; ++i)
            objects.push_back(&world.CreateObject("Element").GetTransform());
    }
    Transform& Next() { return *objects[next++ % objects.size()]; }

    World world;
    TweenManager tweens{world};
    std::vector<Transform*> objects;
    size_t next = 0;
};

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
    TweenWorld w;
    TweenManager& tweens = w.tweens;
    float shown = 0;
    for (int i = 0; i < ObjectCount; ++i) {
        Transform& t = w.Next();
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
    MeasureFrames(state, w.world, [] {});
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_EndlessTweensAndShakes)->Unit(benchmark::kMicrosecond);

void BM_ShortTweensStartedEveryFrame(benchmark::State& state) {
    TweenWorld w;
    MeasureFrames(state, w.world, [&] {
        for (int i = 0; i < 20; ++i) {
            Transform& t = w.Next();
            w.tweens.Kill(t);
            w.tweens.Move(t, {1, 0, 0}, 0.2f).SetEase(Ease::OutQuart);
        }
    });
}
BENCHMARK(BM_ShortTweensStartedEveryFrame)->Unit(benchmark::kMicrosecond);

// The hint's hand: a sequence without end that shows the hand, moves it across while the highlight fades
// out, puts it back hidden and fades the highlight again; each fade out starts a separate fade back in
// when it ends, so two tweens start on every loop.
void BM_HintHandLoop(benchmark::State& state) {
    TweenWorld w;
    TweenManager& tweens = w.tweens;
    SceneObject& highlight = w.Next().Owner();
    Transform& hand = w.Next();
    float alpha = 1;
    auto fade = [&tweens, &highlight, &alpha](float to) {
        return tweens.To<float>(
            highlight, [&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, to, 0.5f);
    };
    auto blink = [&fade] { return fade(0).OnComplete([fade] { fade(1); }); };
    const Vec3 from{-1, 0, 0};
    tweens.Sequence()
        .AppendCallback([&hand, &highlight] {
            highlight.SetActive(true);
            hand.Owner().SetActive(true);
        })
        .Append(tweens.Move(hand, {1, 0, 0}, 1))
        .Join(blink())
        .AppendCallback([&hand, &highlight, from] {
            hand.SetPosition(from);
            hand.Owner().SetActive(false);
            highlight.SetActive(false);
        })
        .Append(blink())
        .SetLoops(-1);
    MeasureFrames(state, w.world, [] {});
    benchmark::DoNotOptimize(alpha);
}
BENCHMARK(BM_HintHandLoop)->Unit(benchmark::kMicrosecond);

// Pins and coins: every few frames a pin slides in the physics step and tells its element when it has
// arrived (through a function the element handed over), and a coin flies and is switched off where it
// lands, watched through a Ref in case it is destroyed on the way.
void BM_PinSlidesAndCoinFlights(benchmark::State& state) {
    TweenWorld w;
    TweenManager& tweens = w.tweens;
    int arrivals = 0, frame = 0;
    MeasureFrames(state, w.world, [&] {
        if (frame++ % 5 != 0) return;
        Transform& pin = w.Next();
        std::function<void()> arrived = [&arrivals, end = w.next % 2] { arrivals += static_cast<int>(end); };
        tweens.Kill(pin);
        tweens.Move(pin, {0, pin.Position().y + 1, 0}, 0.4f)
            .SetEase(Ease::Linear)
            .SetUpdate(TweenUpdate::Physics)
            .OnComplete([&arrivals, arrived = std::move(arrived)] {
                ++arrivals;
                arrived();
            });
        Transform& coin = w.Next();
        coin.Owner().SetActive(true);
        tweens.Kill(coin);
        tweens.Move(coin, {0, -3, 0}, 0.5f).OnComplete([watched = Ref<SceneObject>(coin.Owner())] {
            if (watched) watched->SetActive(false);
        });
    });
    benchmark::DoNotOptimize(arrivals);
}
BENCHMARK(BM_PinSlidesAndCoinFlights)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
