// Box2D takes all of its heap memory through b2Alloc_Default / b2Free_Default (block allocator chunks, tree
// and pair buffers, and the island scratch its fixed stack cannot hold). The game defines both, replacing
// the library's, and serves them from a recycling pool: a freed block waits, by size class, for the next
// request of its class, so a step whose islands outgrow the stack allocates only at a new peak.
// One pool per process, shared by every world and guarded by a lock; it never returns memory to the C
// library. A block is handed out again only after Box2D has freed it.
#pragma once

#include <cstdint>

namespace Engine::PhysicsHeap {

struct Counts {
    std::uint64_t Requests = 0;  // calls of b2Alloc_Default
    std::uint64_t Fresh = 0;     // of those, served by a new block from the C library
};

Counts Totals();

}  // namespace Engine::PhysicsHeap
