// Watches a run for its first recorded outcome (--until-result): the success form once it has recorded
// the win (its 3 s step), the fail form as soon as it is open (opening it records the loss), or, when that
// form could not be shown and the level went on by itself (recording a win itself), the outcome whose form
// the level was waiting for as it left; or the time limit passing without one. Then it asks whoever drives
// the frames to stop after this one, so that the quit saves what was recorded. A World subsystem; owned by
// the host, which must keep the World alive longer.
#pragma once

#include <functional>

#include "engine/Subsystem.h"
#include "engine/World.h"

namespace App {

class ResultWatch final : public Engine::Subsystem {
public:
    enum class Result { None, Success, Fail };

    // limitSeconds: game time from now after which the run stops without a result. winRecorded tells
    // whether the open success form has recorded its win; none: its opening counts.
    ResultWatch(Engine::World& world, double limitSeconds, std::function<void()> stop,
                std::function<bool()> winRecorded = {});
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
    // The result form open now whose outcome is recorded, if any.
    Result OpenForm() const;
    // The result form the running level waits for, or None when no level runs.
    static Result PendingForm();

    Engine::World& m_World;
    double m_Deadline;
    std::function<void()> m_Stop;
    std::function<bool()> m_WinRecorded;
    Result m_Seen = Result::None;
    Result m_Pending = Result::None;
    bool m_StoodIn = false;
    bool m_TimedOut = false;
};

}  // namespace App
