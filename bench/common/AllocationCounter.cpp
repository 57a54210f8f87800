/*
 * Replaces the global new and delete operators so that allocations through the forms defined here
 * raise one process-wide counter before going to malloc. Deleting leaves the counter alone, so it
 * is a running total: callers take the difference of two readings.
 */
#include "common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_Allocations{0};

void* CountedAllocate(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would report as bad_alloc, so an empty request
    // asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::uint64_t Bench::AllocationCount() {
    return g_Allocations.load(std::memory_order_relaxed);
}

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
