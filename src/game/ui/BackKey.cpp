/*
 * Turns a host message into a step back on the top form. OnHostMessage picks out the message,
 * Press decides whether it may act, and OnUpdate advances m_Quiet, which Press reads and resets.
 */
#include "game/ui/BackKey.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/platform/IPlatform.h"
#include "game/ui/BaseForm.h"

namespace GameMain {

bool BackKey::OnHostMessage(std::string_view method, std::string_view) {
    if (method != BackPressedMessage) return false;
    Press();
    return true;
}

bool BackKey::Press() {
    const bool rested = m_Quiet >= RestSeconds;
    // Reset even when the press is then refused: a key hit every 0.2 s acts on the first press
    // only, until a gap of 0.3 s.
    m_Quiet = 0;
    if (!rested || m_Forms.IsLoadingAnyUIForm()) return false;
    auto* top = dynamic_cast<BaseForm*>(m_Forms.GetTopUIForm());
    if (!top || !top->Settled() || !top->OnBackKey()) return false;
    Engine::Log::Debug("Back key: '{0}' went back.", top->Name());
    return true;
}

void BackKey::OnUpdate() {
    m_Quiet += std::min(GetTime().UnscaledDeltaTime, MaxQuietStep);
}

}  // namespace GameMain
