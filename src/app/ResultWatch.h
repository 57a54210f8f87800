// Watches a run for its first result (--until-result): the success or the fail form seen open, or, when
// that form could not be shown and the level went on by itself, the outcome whose form the level was
// waiting for as it left; or the time limit passing without one. Then it asks whoever drives the frames
// to stop after this one. A World subsystem; owned by the host, which must keep the World alive longer.
#pragma once

#include <functional>

#include "engine/Subsystem.h"
#include "engine/World.h"

namespace App {

class ResultWatch final : public Engine::Subsystem {
public:
    enum class Result { None, Success, Fail };

    // limitSeconds: game time from now after which the run stops without a result.
    ResultWatch(Engine::World& world, double limitSeconds, std::function<void()> stop);
    ~ResultWatch() override;
    ResultWatch(const ResultWatch&) = delete;
    ResultWatch& operator=(const ResultWatch&) = delete;

    // The first result; None until there was one.
    Result Seen() const { return m_Seen; }
    // Whether the result came without its form (the level went on by itself).
    bool StoodIn() const { return m_StoodIn; }
    // Whether the time limit passed without a result.
    bool TimedOut() const { return m_TimedOut; }

    void OnLateUpdate(float dt) override;

private:
    // The result form open now, if any.
    static Result OpenForm();
    // The result form the running level waits for, or None when no level runs.
    static Result PendingForm();

    Engine::World& m_World;
    double m_Deadline;
    std::function<void()> m_Stop;
    Result m_Seen = Result::None;
    Result m_Pending = Result::None;
    bool m_StoodIn = false;
    bool m_TimedOut = false;
};

}  // namespace App
