/*
 * Hands out record slots by index and takes them back, adding a chunk when the free list is empty.
 * A slot's generation outlives its contents, and Find compares it to turn away handles from an
 * earlier use.
 */
#include "engine/anim/tween/TweenPool.h"

namespace Engine {

std::uint32_t TweenPool::Take() {
    if (m_Free.empty()) {
        const auto first = static_cast<std::uint32_t>(Capacity());
        m_Chunks.push_back(std::make_unique<TweenRecord[]>(ChunkSize));
        // Room for every record, so Release never has to allocate.
        m_Free.reserve(Capacity());
        // Handed out lowest first, which keeps a small pool's records together.
        for (std::uint32_t i = ChunkSize; i-- > 0;) m_Free.push_back(first + i);
    }
    const std::uint32_t index = m_Free.back();
    m_Free.pop_back();
    TweenRecord& record = (*this)[index];
    record.InUse = true;
    return index;
}

void TweenPool::Release(std::uint32_t index) {
    TweenRecord& record = (*this)[index];
    // Saved across Reset, which would put it back to 1 and let old handles match again.
    const std::uint32_t generation = record.Generation;
    Reset(record);
    record.Generation = generation + 1;
    m_Free.push_back(index);
}

void TweenPool::Reset(TweenRecord& record) {
    // Keeps the items' storage for the next sequence; everything else goes back to its default.
    std::vector<SequenceItem> items = std::move(record.Items);
    items.clear();
    record = TweenRecord{};
    record.Items = std::move(items);
}

TweenRecord* TweenPool::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) return nullptr;
    TweenRecord& record = (*this)[index];
    // A killed record reads as ended at once, though its slot is still in use until released.
    return record.InUse && !record.Dead && record.Generation == generation ? &record : nullptr;
}

const TweenRecord* TweenPool::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenPool*>(this)->Find(index, generation);
}

}  // namespace Engine
