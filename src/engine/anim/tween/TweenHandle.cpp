/*
 * Turns calls on a handle into changes to the tween's record or requests to its manager. Each call
 * looks the record up again, so a default handle or one whose tween is gone falls through without
 * effect. Changes go through Configurable, which also refuses pieces of a sequence, while the
 * queries accept those too. Killing, restarting and completing are left to the manager, since they
 * may run playback.
 */
#include "engine/anim/tween/TweenHandle.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/anim/tween/TweenManager.h"

namespace Engine {

bool TweenHandle::IsActive() const {
    return m_Manager && m_Manager->Find(*this);
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = m_Manager ? m_Manager->Find(*this) : nullptr;
    // Completed is tested separately because a finished tween without auto-kill keeps its record.
    return r && r->Playing && !r->Completed;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = m_Manager ? m_Manager->Find(*this) : nullptr;
    return r ? static_cast<float>(r->Elapsed) : 0;
}

void TweenHandle::Kill(bool complete) {
    if (Configurable()) m_Manager->KillRecord(m_Index, complete);
}

void TweenHandle::Pause() {
    if (TweenRecord* r = Configurable()) r->Playing = false;
}

void TweenHandle::Play() {
    // Undoes a pause but leaves Completed alone, so a finished tween stays at its end; Restart is
    // the way to play it again.
    if (TweenRecord* r = Configurable()) r->Playing = true;
}

void TweenHandle::Restart() {
    if (Configurable()) m_Manager->RestartRecord(m_Index);
}

void TweenHandle::Complete() {
    if (Configurable()) m_Manager->CompleteRecord(m_Index);
}

TweenRecord* TweenHandle::Configurable() const {
    // A sequence drives its pieces and has laid out its time by their settings: they are fixed.
    TweenRecord* r = m_Manager ? m_Manager->Find(*this) : nullptr;
    return r && !r->Nested ? r : nullptr;
}

void TweenHandle::ApplyDelay(float seconds) {
    if (TweenRecord* r = Configurable()) r->Delay = std::max(0.0f, seconds);
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
    if (TweenRecord* r = Configurable()) {
        // Any negative count is stored as -1, and 0 becomes 1.
        r->Loops = loops < 0 ? -1 : std::max(1, loops);
        r->Loop = type;
    }
}

void TweenHandle::ApplyUpdate(TweenUpdate update, bool ignoreTimeScale) {
    TweenRecord* r = Configurable();
    if (!r) return;
    // Set even when the clock is refused below, since the manager reads it afresh on each frame
    // pass.
    r->Unscaled = ignoreTimeScale;
    // Once scheduled, the tween's index sits in the list of its clock and is not moved to the
    // other, so a new Update value would no longer match the list.
    if (r->Scheduled && r->Update != update)
        Log::Warning("A tween keeps the clock it first played on");
    else
        r->Update = update;
}

void TweenHandle::ApplyTarget(const TweenTarget& target) {
    if (TweenRecord* r = Configurable()) r->Target = target;
}

void TweenHandle::ApplyAutoKill(bool autoKill) {
    if (TweenRecord* r = Configurable()) r->AutoKill = autoKill;
}

// Replaces the earlier callback of that hook, destroying it and its captures; an empty call
// removes the hook.
void TweenHandle::ApplyHook(Hook hook, TweenCall<void()> call) {
    TweenRecord* r = Configurable();
    if (!r) return;
    switch (hook) {
        case Hook::Start:
            r->OnStart = std::move(call);
            break;
        case Hook::Update:
            r->OnUpdate = std::move(call);
            break;
        case Hook::StepComplete:
            r->OnStepComplete = std::move(call);
            break;
        case Hook::Complete:
            r->OnComplete = std::move(call);
            break;
    }
}

}  // namespace Engine
