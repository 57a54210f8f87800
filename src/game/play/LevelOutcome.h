// The outcome of one level run: the success and fail moments stop the characters' behaviour trees, tell
// the cutscene controller and open the matching result form after the constants' UIDelayTime. The first
// outcome wins, except that a failure while the success form still waits for its delay cancels it.
// Owned by the level procedure; its delays run on GameEntry's procedure host and end with the run.
#pragma once

#include "engine/Sequence.h"
#include "game/shell/UIFormId.h"

namespace GameMain {

class LevelOutcome {
public:
    // Seconds a result form has to be seen open before the level goes on by itself without it.
    static constexpr float StandInDelay = 1;

    void OnSuccessMoment();
    void OnFailMoment();
    // Stops the pending openings and closes the result forms and the in-game form (leaving the level).
    void ClearUIForms();

    bool SuccessPending() const { return static_cast<bool>(m_SuccessFormSequence); }
    bool FailPending() const { return static_cast<bool>(m_FailFormSequence); }

private:
    void OpenSuccessForm();
    void OpenFailForm();
    // `asked`, when given, is set once the delay is over and the form is asked for.
    static Engine::SequenceHandle StartOpening(UIFormId form, bool* asked);
    static void StopSequence(Engine::SequenceHandle& handle);

    Engine::SequenceHandle m_SuccessFormSequence;
    Engine::SequenceHandle m_FailFormSequence;
    bool m_SuccessFormAsked = false;
};

}  // namespace GameMain
