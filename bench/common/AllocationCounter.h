// Counts heap allocations of the whole benchmark program, on every thread: malloc, calloc, realloc and the
// aligned forms, so C++ new (which lands in malloc) and C libraries (Box2D, SDL, the GL driver) all count.
// Link pinfall_bench_alloc and read the count around the code under measure. The goal in steady play is none.
#pragma once

#include <cstdint>

#include "engine/alloc/counting/HeapCounting.h"

namespace Bench {

inline std::uint64_t AllocationCount() {
    return Engine::HeapCounting::All();
}
// The part of that count made by the program's own code (C++ new included); the rest is the libraries'
// (the GL driver allocates on every frame).
inline std::uint64_t ProgramAllocationCount() {
    return Engine::HeapCounting::Program();
}
// The part made by the physics library itself (its island scratch beyond a 100 KB stack).
inline std::uint64_t Box2DAllocationCount() {
    return Engine::HeapCounting::Box2D();
}

using AllocationTrace = Engine::HeapCounting::Trace;

}  // namespace Bench
