// A subscriber of the event bus: a free function, or a member function bound to its object. Two handlers
// are equal when they name the same function on the same object, which is how Unsubscribe finds them.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/Object.h"
#include "framework/event/EventArgs.h"

namespace Framework {

// The publisher of a record, or none. A queued record whose sender is freed before delivery arrives with
// none, never with a dangling pointer. Handlers test the sender's class with dynamic_cast.
using EventSender = const Engine::Object*;

class EventHandler {
public:
    using Function = void (*)(EventSender sender, const EventArgs& e);

    EventHandler(Function function) : m_Function(function), m_Call(&CallFunction) {}

    // Method of target. The object is not owned; when T is an Engine::Object the handler goes quiet once
    // the object is freed, otherwise the subscriber must unsubscribe before it dies.
    template <auto Method, class T>
    static EventHandler Bind(T* target) {
        EventHandler handler(target, &MethodTag<Method>::Tag, &CallMethod<Method, T>);
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            handler.m_Alive = target->AliveToken();
            handler.m_Watched = true;
        }
        return handler;
    }

    void operator()(EventSender sender, const EventArgs& e) const {
        if (m_Watched && m_Alive.expired()) return;
        m_Call(m_Target, m_Function, sender, e);
    }

    bool operator==(const EventHandler& other) const {
        return m_Target == other.m_Target && m_Function == other.m_Function && m_Tag == other.m_Tag;
    }

private:
    using Call = void (*)(void* target, Function function, EventSender sender, const EventArgs& e);

    // One address per bound method: code folding may merge look-alike trampolines, never variables.
    template <auto Method>
    struct MethodTag {
        static inline char Tag = 0;
    };

    EventHandler(void* target, const char* tag, Call call) : m_Target(target), m_Tag(tag), m_Call(call) {}

    static void CallFunction(void*, Function function, EventSender sender, const EventArgs& e) {
        function(sender, e);
    }
    template <auto Method, class T>
    static void CallMethod(void* target, Function, EventSender sender, const EventArgs& e) {
        (static_cast<T*>(target)->*Method)(sender, e);
    }

    void* m_Target = nullptr;
    Function m_Function = nullptr;
    const char* m_Tag = nullptr;
    Call m_Call = nullptr;
    std::weak_ptr<char> m_Alive;
    bool m_Watched = false;
};

}  // namespace Framework
