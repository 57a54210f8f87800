// Delivery cost of the event bus with a full frame of queued records, and the heap allocations one such
// frame makes once the pools are warm (the goal is none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/AllocationCounter.h"
#include "framework/event/EventBus.h"
#include "framework/event/PooledEventArgs.h"

namespace {

using Framework::EventArgs;
using Framework::EventBus;
using Framework::EventHandler;
using Framework::EventSender;

class BenchEventArgs : public Framework::PooledEventArgs<BenchEventArgs> {
public:
    int Value = 0;

    static BenchEventArgs& Create(int value) {
        BenchEventArgs& e = Take();
        e.Value = value;
        return e;
    }
    void Clear() override { Value = 0; }
};

struct Sink {
    std::int64_t Sum = 0;
    void OnEvent(EventSender, const EventArgs& e) { Sum += static_cast<const BenchEventArgs&>(e).Value; }
};

// Arguments: records per frame, handlers per record, whether records carry a live sender.
void QueuedFrame(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const auto handlers = static_cast<std::size_t>(state.range(1));
    EventBus bus;
    std::vector<Sink> sinks(handlers);
    for (Sink& sink : sinks)
        bus.Subscribe(BenchEventArgs::EventId(), EventHandler::Bind<&Sink::OnEvent>(&sink));
    const auto sender = std::make_unique<Engine::Object>();
    const EventSender from = state.range(2) ? sender.get() : nullptr;

    auto frame = [&] {
        for (int i = 0; i < records; ++i) bus.Fire(from, BenchEventArgs::Create(i));
        bus.Update();
    };
    // Warms the pool and both queue buffers (the bus swaps them every frame).
    frame();
    frame();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        frame();
        allocations += Bench::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sinks.front().Sum);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["records"] =
        benchmark::Counter(static_cast<double>(records) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(QueuedFrame)
    ->ArgNames({"records", "handlers", "sender"})
    ->Args({10000, 1, 0})
    ->Args({10000, 4, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
