// The event bus: handlers subscribe to a record class's id; records are delivered at once (FireNow) or
// queued and delivered in firing order by Update(), once per frame. Owned by the game's service registry.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "framework/event/EventArgs.h"
#include "framework/event/EventHandler.h"

namespace Framework {

class EventBus {
public:
    // Room for this many queued records before the queue grows (a one-off allocation).
    static constexpr std::size_t DefaultQueueCapacity = 1024;

    explicit EventBus(std::size_t queueCapacity = DefaultQueueCapacity);
    // Records still queued go back to their pools undelivered.
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Adds handler for records of id. Allowed during a delivery; a handler added then first hears the next
    // record. Subscribing the same handler twice is refused (false, with a warning).
    bool Subscribe(int id, EventHandler handler);
    // Removes handler. Allowed during a delivery; the handler is not called again, not even for the record
    // being delivered. False (with a warning) when it was not subscribed.
    bool Unsubscribe(int id, const EventHandler& handler);
    bool IsSubscribed(int id, const EventHandler& handler) const;
    std::size_t HandlerCount(int id) const;

    // Queues record (from its class's Create) for the next Update; the bus owns it until it is delivered.
    void Fire(EventSender sender, EventArgs& record);
    // Delivers record now, then returns it to its pool.
    void FireNow(EventSender sender, EventArgs& record);

    // Delivers every record queued before this call, in firing order. Records fired by the handlers wait
    // for the next Update, so a chain of events can never hold up a frame.
    void Update();
    std::size_t QueuedCount() const { return m_Queue.size(); }

private:
    struct Queued {
        Engine::Ref<const Engine::Object> Sender;
        EventArgs* Record;
    };
    struct Slot {
        EventHandler Handler;
        bool Removed = false;  // unsubscribed during a delivery; swept once no delivery runs
    };
    struct HandlerList {
        std::vector<Slot> Slots;
        bool NeedsSweep = false;
    };

    bool TakeOwnership(EventArgs& record);
    void Deliver(EventSender sender, EventArgs& record);
    void Sweep();

    std::unordered_map<int, HandlerList> m_Handlers;  // nodes stay put, so a delivery may hold a list
    std::vector<Queued> m_Queue;
    std::vector<Queued> m_Delivering;  // swapped with m_Queue by Update, so both keep their capacity
    int m_DeliveryDepth = 0;           // FireNow from a handler nests deliveries
    bool m_SweepPending = false;
};

}  // namespace Framework
