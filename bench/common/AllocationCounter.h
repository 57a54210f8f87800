// Counts heap allocations of the whole benchmark program, on every thread: malloc, calloc, realloc and the
// aligned forms, so C++ new (which lands in malloc) and C libraries (Box2D, SDL, the GL driver) all count.
// Link pinfall_bench_alloc and read the count around the code under measure. The goal in steady play is none.
#pragma once

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();
// The part of that count made by the program's own code (C++ new included); the rest is the libraries'
// (the GL driver allocates on every frame).
std::uint64_t ProgramAllocationCount();
// The part made by the physics library itself: it solves an island in a fixed 100 KB stack and takes
// what a large island needs beyond that from the heap, on every step.
std::uint64_t Box2DAllocationCount();

// While one is alive and PINFALL_BENCH_TRACE_ALLOCATIONS is set in the environment, every counted
// allocation writes its call stack to stderr: put one around a measured loop to find who allocates.
class AllocationTrace {
public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;
};

}  // namespace Bench
