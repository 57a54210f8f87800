#include "engine/physics/PhysicsHeap.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

// Under the address sanitizer a waiting block is poisoned, so a use after b2Free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define PINFALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINFALL_ASAN 1
#endif
#endif
#if defined(PINFALL_ASAN)
#include <sanitizer/asan_interface.h>
#define PINFALL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PINFALL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PINFALL_POISON(p, n) ((void)(p), (void)(n))
#define PINFALL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Sits in front of every block: its class while in use, the next free block of that class while waiting.
struct alignas(std::max_align_t) Header {
    Header* Next;
    int Class;
};

constexpr int ClassCount = 32;  // class c holds blocks of 2^c bytes
constexpr int MinClass = 4;

struct Pool {
    std::mutex Lock;
    Header* Free[ClassCount] = {};
    Engine::PhysicsHeap::Counts Counts;
};

constinit Pool g_Pool;

int ClassOf(int32 size) {
    const auto bytes = static_cast<std::size_t>(size < 1 ? 1 : size);
    return std::max(MinClass, static_cast<int>(std::bit_width(bytes - 1)));
}

std::size_t BytesOf(int c) {
    return std::size_t{1} << c;
}

}  // namespace

Engine::PhysicsHeap::Counts Engine::PhysicsHeap::Totals() {
    std::lock_guard lock(g_Pool.Lock);
    return g_Pool.Counts;
}

void* b2Alloc_Default(int32 size) {
    const int c = ClassOf(size);
    std::lock_guard lock(g_Pool.Lock);
    ++g_Pool.Counts.Requests;
    Header* block = g_Pool.Free[c];
    if (block) {
        PINFALL_UNPOISON(block + 1, BytesOf(c));
        g_Pool.Free[c] = block->Next;
    } else {
        block = static_cast<Header*>(std::malloc(sizeof(Header) + BytesOf(c)));
        if (!block) throw std::bad_alloc();
        ++g_Pool.Counts.Fresh;
    }
    block->Class = c;
    return block + 1;
}

void b2Free_Default(void* mem) {
    if (!mem) return;
    Header* block = static_cast<Header*>(mem) - 1;
    std::lock_guard lock(g_Pool.Lock);
    block->Next = g_Pool.Free[block->Class];
    g_Pool.Free[block->Class] = block;
    PINFALL_POISON(mem, BytesOf(block->Class));
}
