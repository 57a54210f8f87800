#include "engine/anim/timeline/TimelineNotification.h"

#include <algorithm>

namespace Engine {

int TimelineNotification::Add(Listener listener) {
    const int id = m_NextId++;
    m_Entries.push_back({id, std::move(listener)});
    return id;
}

void TimelineNotification::Remove(int id) {
    for (Entry& e : m_Entries)
        if (e.Id == id && id != 0) e.Id = 0;
    Sweep();
}

void TimelineNotification::Clear() {
    for (Entry& e : m_Entries) e.Id = 0;
    Sweep();
}

bool TimelineNotification::Empty() const {
    return std::none_of(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.Id != 0; });
}

void TimelineNotification::Notify(TimelinePlayer& player) {
    ++m_Depth;
    // By index and up to the count at the start: listeners added meanwhile wait for the next time. The
    // call is copied out because adding one may move the list under the running listener.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_Entries[i].Id == 0) continue;
        Listener call = m_Entries[i].Call;
        call(player);
    }
    --m_Depth;
    Sweep();
}

void TimelineNotification::Sweep() {
    if (m_Depth == 0) std::erase_if(m_Entries, [](const Entry& e) { return e.Id == 0; });
}

}  // namespace Engine
