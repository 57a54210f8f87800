// Counts heap allocations of the whole benchmark program: link pinfall_bench_alloc, read the count around
// the code under measure. The goal in steady play is none.
#pragma once

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

}  // namespace Bench
