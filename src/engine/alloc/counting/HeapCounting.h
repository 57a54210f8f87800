// The counting allocator behind HeapAllocationCount, for programs that link pinfall_heap_counter (the game
// and the benches): it also tells the program's own allocations (C++ new included) from the physics
// library's and everyone else's (the GL driver's), and can print who allocates.
#pragma once

#include <cstdint>

namespace Engine::HeapCounting {

std::uint64_t All();
// Made by the program's own code or the C++ runtime's new, which that code calls.
std::uint64_t Program();
// Made by Box2D itself: it solves an island in a fixed 100 KB stack and takes what a large island needs
// beyond that from the heap, on every step. A program that links the physics layer serves those from its
// recycling pool (PhysicsHeap), whose rare new blocks count as the program's.
std::uint64_t Box2D();

// While one is alive and PINFALL_BENCH_TRACE_ALLOCATIONS is set in the environment, every counted
// allocation writes its call stack to stderr: put one around a measured loop to find who allocates.
class Trace {
public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
};

}  // namespace Engine::HeapCounting
