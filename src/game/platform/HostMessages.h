// The host's messages to the game: a method and one text argument for the receivers (IMessageReceiver) among
// the components of a root object found by its name. Send delivers at once; Post, safe from any thread (the
// phone's host calls back on threads of its own), queues for the next Deliver on the main thread. An instance
// is owned by whoever drains it, the platform component.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace GameMain {

class HostMessages {
public:
    // Delivers now to the active receivers of the root object; false, with a warning, when none took it.
    // Main thread only.
    static bool Send(Engine::World& world, std::string_view objectName, std::string_view method,
                     std::string_view argument);

    // Any thread.
    void Post(std::string_view objectName, std::string_view method, std::string_view argument);
    // Sends, in the order posted, what was queued before the call; what is posted meanwhile waits for the
    // next. Main thread only.
    void Deliver(Engine::World& world);

private:
    struct Message {
        std::string ObjectName;
        std::string Method;
        std::string Argument;
    };

    std::mutex m_Mutex;
    std::vector<Message> m_Queued;  // guarded by m_Mutex
};

}  // namespace GameMain
