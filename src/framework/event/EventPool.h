// The free list of one record class. Records are made on demand and never freed while the program runs,
// so a warmed-up game takes and returns records without touching the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Framework {

template <class T>
class EventPool {
public:
    // One pool per class, deliberately never destroyed: a bus torn down late at exit may still return
    // records to it.
    static EventPool& Instance() {
        static EventPool* pool = new EventPool;
        return *pool;
    }

    // A cleared record; the pool keeps owning it.
    T& Take() {
        if (m_Free.empty()) {
            m_All.push_back(std::make_unique<T>());
            // Room for every record ever made, so Return never allocates.
            m_Free.reserve(m_All.size());
            return *m_All.back();
        }
        T* record = m_Free.back();
        m_Free.pop_back();
        return *record;
    }

    void Return(T& record) { m_Free.push_back(&record); }

    std::size_t CreatedCount() const { return m_All.size(); }
    std::size_t FreeCount() const { return m_Free.size(); }

private:
    EventPool() = default;

    std::vector<std::unique_ptr<T>> m_All;
    std::vector<T*> m_Free;
};

}  // namespace Framework
