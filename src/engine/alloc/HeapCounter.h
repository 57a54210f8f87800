// Heap allocations of the whole program so far: malloc, calloc, realloc and the aligned forms, on every
// thread (C++ new lands in malloc). Counted only where the program links pinfall_heap_counter, which
// replaces the C allocation functions; never under the sanitizers, which own the allocator.
#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

struct HeapAllocations {
    std::uint64_t All = 0;
    std::uint64_t Program = 0;  // the program's own code (C++ new included); the rest are the libraries'
};

// None when this program does not count.
std::optional<HeapAllocations> HeapAllocationCount();

}  // namespace Engine
