// Fixed-address storage for tween records: chunks that never move, a free list, and a generation per
// slot so handles can tell a reused slot from theirs. Owned by the TweenManager; internal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/tween/TweenRecord.h"

namespace Engine {

class TweenPool {
public:
    // A record in its initial state; grows the pool only when no free record is left.
    std::uint32_t Take();
    // Clears the record (releasing its callbacks) and makes it free for reuse.
    void Release(std::uint32_t index);

    TweenRecord& operator[](std::uint32_t index) { return m_Chunks[index / ChunkSize][index % ChunkSize]; }
    const TweenRecord& operator[](std::uint32_t index) const {
        return m_Chunks[index / ChunkSize][index % ChunkSize];
    }
    // The record behind a handle, or none when it was killed or reused.
    TweenRecord* Find(std::uint32_t index, std::uint32_t generation);
    const TweenRecord* Find(std::uint32_t index, std::uint32_t generation) const;

    // Records ever made: a pool in steady play stops growing.
    std::size_t Capacity() const { return m_Chunks.size() * ChunkSize; }
    std::size_t FreeCount() const { return m_Free.size(); }

private:
    static constexpr std::uint32_t ChunkSize = 64;

    static void Reset(TweenRecord& record);

    std::vector<std::unique_ptr<TweenRecord[]>> m_Chunks;
    std::vector<std::uint32_t> m_Free;
};

}  // namespace Engine
