// Delivery cost of the event bus with a full frame of queued records, and the heap allocations one such
// frame makes once the pools are warm (the goal is none). Global new/delete are replaced to count them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/event/EventBus.h"
#include "framework/event/PooledEventArgs.h"

namespace {

std::atomic<std::uint64_t> g_Allocations{0};

void* CountedAllocate(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// These operators are the program's allocator, so malloc under new and free under delete is the pairing;
// the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* memory = CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
        const std::uint64_t before = g_Allocations.load(std::memory_order_relaxed);
        frame();
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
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
