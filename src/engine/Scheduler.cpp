/*
 * Runs coroutine sequences and timed calls on behalf of components. Start runs a sequence to its
 * first wait, then Update and EndOfFrame resume it whenever IsDue says its wait is over. Stopping
 * and cancelling only mark records; Sweep removes them once m_Depth is back to zero, so indexes
 * stay valid while sequences or calls are running. Records watch their owner through a Ref, and
 * nothing is resumed or called for an owner that is gone or being destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"

namespace Engine {

// A coroutine handle does not free its frame by itself, so frames still held here are destroyed by
// hand, which also runs the destructors of their locals.
Scheduler::~Scheduler() {
    for (auto& r : m_Running)
        if (r.Frame) r.Frame.destroy();
}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence, double now, unsigned long long frame) {
    Running r;
    r.Id = m_NextId++;
    r.Owner = &owner;
    r.OwnerRef = Ref<Component>(owner);
    // Release hands the coroutine frame over to this record, and Sweep or the destructor frees it
    // later. An empty sequence gives an empty handle.
    r.Frame = sequence.Release();
    if (!r.Frame) return {};
    m_Running.push_back(std::move(r));
    SequenceHandle handle{m_Running.back().Id};
    // Run at once up to the first wait, as a call would.
    ++m_Depth;
    Resume(m_Running.size() - 1, now, frame);
    --m_Depth;
    if (m_Depth == 0) Sweep();
    return IsRunning(handle) ? handle : SequenceHandle{handle.Id};
}

bool Scheduler::Resume(size_t index, double now, unsigned long long frame) {
    Sequence::Handle coroutine = m_Running[index].Frame;
    // While this is set, Update and EndOfFrame will not resume the sequence again and Sweep will
    // not free its frame, even if the step stops itself.
    m_Running[index].Executing = true;
    coroutine.resume();
    // The vector may have grown while the step ran; look the record up again by position.
    Running& r = m_Running[index];
    r.Executing = false;
    auto& promise = coroutine.promise();
    if (promise.Error) {
        try {
            std::rethrow_exception(promise.Error);
        } catch (const std::exception& e) {
            Log::Error("A sequence of '{0}' failed: {1}", r.OwnerRef ? r.OwnerRef->TypeName() : "?",
                       e.what());
        }
        r.Stopped = true;
    }
    if (coroutine.done()) r.Stopped = true;
    // A fresh wait is stamped with the time and frame in which the step ended, and IsDue measures
    // from there. Clearing Fresh keeps a later pass from restarting the wait.
    if (!r.Stopped && promise.Wait.Fresh) {
        promise.Wait.Fresh = false;
        promise.Wait.Since = now;
        promise.Wait.SinceFrame = frame;
    }
    return !r.Stopped;
}

// An id that is unknown or already finished has no effect. Inside a running pass the record stays,
// marked, until the outermost pass ends.
void Scheduler::Stop(SequenceHandle handle) {
    for (auto& r : m_Running)
        if (r.Id == handle.Id) r.Stopped = true;
    if (m_Depth == 0) Sweep();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : m_Running)
        if (r.Owner == &owner) r.Stopped = true;
    if (m_Depth == 0) Sweep();
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(m_Running.begin(), m_Running.end(),
                       [&](const Running& r) { return r.Id == handle.Id && !r.Stopped; });
}

int Scheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(m_Running.begin(), m_Running.end(), [](auto& r) { return !r.Stopped; }));
}

bool Scheduler::IsDue(const Running& r, double now, unsigned long long frame, bool endOfFrame) const {
    const WaitState& w = r.Frame.promise().Wait;
    // The frame check below is not applied here, so a sequence that starts waiting for the end of
    // the frame during Update resumes in that same frame.
    if (endOfFrame) return w.Kind == WaitKind::EndOfFrame;
    // Nothing that began waiting in this frame's update resumes before the next frame.
    if (w.SinceFrame == frame) return false;
    switch (w.Kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // The small tolerance absorbs rounding: a wait of 0.5 begun at 1.0 is due at 1.5 even
            // if the subtraction comes out a hair short.
            return now - w.Since >= w.Seconds - 1e-9;
        case WaitKind::Until:
            return w.Test(w.Condition);
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::Update(double now, unsigned long long frame) {
    ++m_Depth;
    // Sequences started during this pass ran their first step already; they wait for the next frame.
    const size_t count = m_Running.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = m_Running[i];
        if (r.Stopped || r.Executing) continue;
        if (!r.OwnerRef || r.OwnerRef->IsDestroying()) {
            r.Stopped = true;
            continue;
        }
        // Resume may grow m_Running and leave r dangling, so r must not be used after this call.
        if (IsDue(r, now, frame, false)) Resume(i, now, frame);
    }

    m_RunningCalls = true;
    // Counted after the sequences have run, so a call they add with Invoke can already fire in
    // this pass if it is due.
    const size_t calls = m_Delayed.size();
    for (size_t i = 0; i < calls; ++i) {
        if (m_Delayed[i].Cancelled) continue;
        if (!m_Delayed[i].OwnerRef || m_Delayed[i].OwnerRef->IsDestroying()) {
            m_Delayed[i].Cancelled = true;
            continue;
        }
        // A repeating call moves on from its due time, not from now, so lateness does not add up:
        // due at 2.0 with interval 0.5 and run at 2.3, it is next due at 2.5. It runs at most once
        // per Update. The record is updated before the call, so a call can cancel its own repeats,
        // and IsInvoking no longer counts a one-shot that is running.
        if (now < m_Delayed[i].Due - 1e-9) continue;
        // Calls run in place: while they run, new calls go to m_DelayedAdded and cancels only mark.
        if (m_Delayed[i].Interval > 0)
            m_Delayed[i].Due += m_Delayed[i].Interval;
        else
            m_Delayed[i].Cancelled = true;
        m_Delayed[i].Call();
    }
    m_RunningCalls = false;
    for (auto& d : m_DelayedAdded) m_Delayed.push_back(std::move(d));
    m_DelayedAdded.clear();
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

void Scheduler::EndOfFrame(double now, unsigned long long frame) {
    ++m_Depth;
    const size_t count = m_Running.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = m_Running[i];
        // Sequences of a lost owner are only skipped here; the next Update marks them stopped.
        if (r.Stopped || r.Executing || !r.OwnerRef || r.OwnerRef->IsDestroying()) continue;
        if (IsDue(r, now, frame, true)) Resume(i, now, frame);
    }
    --m_Depth;
    if (m_Depth == 0) Sweep();
}

// due is an absolute time on the same clock as Update's now. An interval of zero or less makes the
// call run once.
void Scheduler::Invoke(Component& owner, std::string_view key, double due, double interval,
                       std::function<void()> call) {
    Delayed d{&owner, Ref<Component>(owner), std::string(key), due, interval, std::move(call), false};
    if (m_RunningCalls)
        m_DelayedAdded.push_back(std::move(d));
    else
        m_Delayed.push_back(std::move(d));
}

void Scheduler::Cancel(const Component& owner, std::string_view key) {
    // Both lists are searched so that a call added during the current pass can be cancelled before
    // it is merged in.
    for (auto* list : {&m_Delayed, &m_DelayedAdded})
        for (auto& d : *list)
            if (d.Owner == &owner && d.Key == key) d.Cancelled = true;
    if (m_Depth == 0) Sweep();
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto* list : {&m_Delayed, &m_DelayedAdded})
        for (auto& d : *list)
            if (d.Owner == &owner) d.Cancelled = true;
    if (m_Depth == 0) Sweep();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view key) const {
    for (auto* list : {&m_Delayed, &m_DelayedAdded})
        for (auto& d : *list)
            if (d.Owner == &owner && d.Key == key && !d.Cancelled) return true;
    return false;
}

// Must run only at depth zero, because erasing shifts the indexes that the loops and Resume rely
// on. The frame is destroyed inside the test, which remove_if applies exactly once to each record.
void Scheduler::Sweep() {
    auto running = std::remove_if(m_Running.begin(), m_Running.end(), [](Running& r) {
        if (!r.Stopped || r.Executing) return false;
        r.Frame.destroy();
        return true;
    });
    m_Running.erase(running, m_Running.end());
    std::erase_if(m_Delayed, [](const Delayed& d) { return d.Cancelled; });
}

}  // namespace Engine
