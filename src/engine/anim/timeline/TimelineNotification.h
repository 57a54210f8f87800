// One notification of a timeline player (started, stopped): a list of listeners told in the order they
// were added. Listeners may be added and removed while it is told; one added then waits for the next
// time. Owned by its player; a listener that dies first removes itself by its id.
#pragma once

#include <functional>
#include <vector>

namespace Engine {

class TimelinePlayer;

class TimelineNotification {
public:
    using Listener = std::function<void(TimelinePlayer&)>;

    // Returns the id that removes it (never 0).
    int Add(Listener listener);
    void Remove(int id);
    void Clear();
    bool Empty() const;

    void Notify(TimelinePlayer& player);

private:
    struct Entry {
        int Id;  // 0 once removed; the entry goes when no notification runs
        Listener Call;
    };

    void Sweep();

    std::vector<Entry> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0;  // notifications running
};

}  // namespace Engine
