// Runs the sequences and delayed calls of one World, each keyed to the component that started it.
// Owns the coroutine frames; a stopped sequence's frame is freed once it is no longer executing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace Engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence, double now, unsigned long long frame);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    int RunningCount() const;

    void Invoke(Component& owner, std::string_view key, double due, double interval,
                std::function<void()> call);
    void Cancel(const Component& owner, std::string_view key);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view key) const;

    // Frame update: resumes sequences whose wait is over (frames, seconds, conditions), then due calls.
    void Update(double now, unsigned long long frame);
    // After late update: resumes sequences that wait for the end of the frame.
    void EndOfFrame(double now, unsigned long long frame);

private:
    struct Running {
        unsigned long long Id = 0;
        const Component* Owner = nullptr;
        Ref<Component> OwnerRef;
        Sequence::Handle Frame;
        bool Stopped = false;
        bool Executing = false;
    };
    struct Delayed {
        const Component* Owner = nullptr;
        Ref<Component> OwnerRef;
        std::string Key;
        double Due = 0;
        double Interval = 0;
        std::function<void()> Call;
        bool Cancelled = false;
    };

    bool Resume(size_t index, double now, unsigned long long frame);
    bool IsDue(const Running& r, double now, unsigned long long frame, bool endOfFrame) const;
    void Sweep();

    std::vector<Running> m_Running;
    std::vector<Delayed> m_Delayed;
    std::vector<Delayed> m_DelayedAdded;  // calls scheduled while due calls run
    unsigned long long m_NextId = 1;
    int m_Depth = 0;  // > 0 while sequences or calls are being run, so removals are deferred
    bool m_RunningCalls = false;
};

}  // namespace Engine
