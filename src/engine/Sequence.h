// Timed step sequences: C++20 coroutines that wait a frame, seconds of game time, a condition or the end
// of the frame between their steps. A Sequence is started on a Component (its owner) and run by the World's
// Scheduler, which owns the coroutine frame from then on.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

// What a suspended sequence waits for. The condition lives in the awaiter, which stays alive in the
// coroutine frame while it is suspended, so no allocation is needed.
struct WaitState {
    WaitKind Kind = WaitKind::None;
    double Seconds = 0;  // with Seconds: the game time to wait for, relative to when the wait began
    double Since = 0;    // game time when the wait began
    unsigned long long SinceFrame = 0;  // frame in which the wait began
    bool Fresh = true;                  // set by the awaiter; the scheduler stamps Since and SinceFrame
    bool (*Test)(const void*) = nullptr;
    const void* Condition = nullptr;
};

class Sequence {
public:
    struct promise_type {
        WaitState Wait;
        std::exception_ptr Error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Sequence() {
        if (m_Handle) m_Handle.destroy();
    }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Sequence(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// Identifies one started sequence; a default handle names none.
struct SequenceHandle {
    unsigned long long Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace Detail {
struct SimpleAwait {
    WaitKind Kind;
    double Seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().Wait = WaitState{Kind, Seconds, 0, 0, true, nullptr, nullptr};
    }
    void await_resume() const noexcept {}
};
}  // namespace Detail

// co_await NextFrame(): resume in the next frame's update.
inline Detail::SimpleAwait NextFrame() {
    return {WaitKind::NextFrame};
}
// co_await Seconds(t): resume in the first frame at least t seconds of game time later.
inline Detail::SimpleAwait Seconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// co_await EndOfFrame(): resume after this frame's late update, before drawing.
inline Detail::SimpleAwait EndOfFrame() {
    return {WaitKind::EndOfFrame};
}

// co_await Until(pred): resume in the first frame update where pred() is true (tested from the next frame).
template <class Pred>
struct Until {
    Pred Condition;
    explicit Until(Pred p) : Condition(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().Wait =
            WaitState{WaitKind::Until,
                      0,
                      0,
                      0,
                      true,
                      [](const void* self) { return static_cast<const Until*>(self)->Condition(); },
                      this};
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
