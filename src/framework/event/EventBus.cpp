/*
 * Keeps a list of handlers per event id and carries an accepted record from firing back to its
 * pool. Fire and FireNow both claim the record through TakeOwnership; Fire then queues it for
 * Update, while FireNow goes straight to Deliver, which Update also uses. Handlers may subscribe,
 * unsubscribe and fire while a delivery runs, so a removal is only marked then and swept once the
 * outermost delivery ends.
 */
#include "framework/event/EventBus.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace Framework {
namespace {

// The live (not yet swept away) slot holding handler, or end.
template <class Slots>
auto FindLive(Slots& slots, const EventHandler& handler) {
    // Marked slots do not count, so a handler removed and subscribed again during one delivery
    // gets a new slot at the end of the list.
    return std::find_if(slots.begin(), slots.end(),
                        [&](const auto& slot) { return !slot.Removed && slot.Handler == handler; });
}

}  // namespace

EventBus::EventBus(std::size_t queueCapacity) {
    m_Queue.reserve(queueCapacity);
    m_Delivering.reserve(queueCapacity);
}

EventBus::~EventBus() {
    for (Queued& queued : m_Queue) {
        queued.Record->m_InFlight = false;
        queued.Record->Release();
    }
}

bool EventBus::Subscribe(int id, EventHandler handler) {
    std::vector<Slot>& slots = m_Handlers[id].Slots;
    if (FindLive(slots, handler) != slots.end()) {
        Engine::Log::Warning("Event handler is already subscribed to event {0}.", id);
        return false;
    }
    slots.push_back(Slot{std::move(handler)});
    return true;
}

bool EventBus::Unsubscribe(int id, const EventHandler& handler) {
    auto list = m_Handlers.find(id);
    if (list != m_Handlers.end()) {
        std::vector<Slot>& slots = list->second.Slots;
        auto slot = FindLive(slots, handler);
        if (slot != slots.end()) {
            if (m_DeliveryDepth == 0) {
                slots.erase(slot);
                return true;
            }
            // A delivery may be walking this list by index: mark now, erase when it is done.
            slot->Removed = true;
            list->second.NeedsSweep = true;
            m_SweepPending = true;
            return true;
        }
    }
    Engine::Log::Warning("Event handler is not subscribed to event {0}.", id);
    return false;
}

bool EventBus::IsSubscribed(int id, const EventHandler& handler) const {
    auto list = m_Handlers.find(id);
    return list != m_Handlers.end() && FindLive(list->second.Slots, handler) != list->second.Slots.end();
}

std::size_t EventBus::HandlerCount(int id) const {
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) return 0;
    return std::count_if(it->second.Slots.begin(), it->second.Slots.end(),
                         [](const Slot& slot) { return !slot.Removed; });
}

void EventBus::Fire(EventSender sender, EventArgs& record) {
    if (!TakeOwnership(record)) return;
    m_Queue.push_back(Queued{Engine::Ref<const Engine::Object>(sender), &record});
}

void EventBus::FireNow(EventSender sender, EventArgs& record) {
    if (!TakeOwnership(record)) return;
    Deliver(sender, record);
}

void EventBus::Update() {
    // Handlers that call Fire push into m_Queue while the loop walks m_Delivering; walking m_Queue
    // itself would let a push_back move the elements under the loop.
    std::swap(m_Queue, m_Delivering);
    for (Queued& queued : m_Delivering) Deliver(queued.Sender.Get(), *queued.Record);
    m_Delivering.clear();
}

bool EventBus::TakeOwnership(EventArgs& record) {
    if (record.m_InFlight) {
        Engine::Log::Error("Event {0} was fired again before it was delivered; the second firing is ignored.",
                           record.Id());
        return false;
    }
    record.m_InFlight = true;
    return true;
}

void EventBus::Deliver(EventSender sender, EventArgs& record) {
    auto it = m_Handlers.find(record.Id());
    if (it != m_Handlers.end()) {
        HandlerList& list = it->second;
        // Handlers subscribed during this delivery land past `count` and wait for the next record.
        const std::size_t count = list.Slots.size();
        ++m_DeliveryDepth;
        for (std::size_t i = 0; i < count; ++i) {
            // Tested at each step, since an earlier handler of this same record may have
            // unsubscribed this one.
            if (list.Slots[i].Removed) continue;
            // Copied out: a handler that subscribes may move the slots while it runs.
            const EventHandler handler = list.Slots[i].Handler;
            handler(sender, record);
        }
        // Only the outermost delivery may erase slots. When a handler calls FireNow the depth is
        // 2; the inner delivery brings it to 1 and leaves the marks, because erasing would shift
        // the indexes the outer loop still uses.
        if (--m_DeliveryDepth == 0 && m_SweepPending) Sweep();
    }
    // The flag drops before the record reaches the free list: the next Create may hand out this
    // same object, and TakeOwnership would refuse it if it were still set.
    record.m_InFlight = false;
    record.Release();
}

void EventBus::Sweep() {
    for (auto& [id, list] : m_Handlers) {
        if (!list.NeedsSweep) continue;
        std::erase_if(list.Slots, [](const Slot& slot) { return slot.Removed; });
        list.NeedsSweep = false;
    }
    m_SweepPending = false;
}

}  // namespace Framework
