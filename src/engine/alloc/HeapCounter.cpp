#include "engine/alloc/HeapCounter.h"

namespace Engine {

// Replaced by the counting definition when pinfall_heap_counter is linked.
__attribute__((weak)) std::optional<HeapAllocations> HeapAllocationCount() {
    return std::nullopt;
}

}  // namespace Engine
