/*
 * Finds a root object by name and offers the message to its active receivers, either at once or
 * from a queue. Posting threads share only the mutex-guarded queue with the main thread; lookup
 * and receiver calls happen outside the lock.
 */
#include "game/platform/HostMessages.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/platform/IMessageReceiver.h"

namespace GameMain {

bool HostMessages::Send(Engine::World& world, std::string_view objectName, std::string_view method,
                        std::string_view argument) {
    bool taken = false;
    if (Engine::SceneObject* target = world.FindRoot(objectName)) {
        const auto& components = target->Components();
        // By index: a receiver may add components while it acts.
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* receiver = dynamic_cast<IMessageReceiver*>(components[i].get());
            // The call stands left of the ||, so a later receiver still hears the message after an
            // earlier one took it.
            if (receiver && components[i]->IsActiveAndEnabled())
                taken = receiver->OnHostMessage(method, argument) || taken;
        }
    }
    if (!taken) Engine::Log::Warning("Message '{0}' to '{1}' found no receiver.", method, objectName);
    return taken;
}

void HostMessages::Post(std::string_view objectName, std::string_view method, std::string_view argument) {
    std::lock_guard lock(m_Mutex);
    m_Queued.push_back({std::string(objectName), std::string(method), std::string(argument)});
}

void HostMessages::Deliver(Engine::World& world) {
    std::vector<Message> delivering;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Queued.empty()) return;
        // Swapping leaves an empty queue behind, so a receiver that posts while handling a message
        // neither deadlocks nor lengthens the loop below.
        delivering.swap(m_Queued);
    }
    for (const Message& message : delivering)
        Send(world, message.ObjectName, message.Method, message.Argument);
}

}  // namespace GameMain
