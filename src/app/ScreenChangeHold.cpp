/*
 * Compares the current procedure with the last one seen on each late update, and holds presses
 * from a change until enough quiet time has added up.
 */
#include "app/ScreenChangeHold.h"

#include <algorithm>

#include "framework/procedure/ProcedureComponent.h"

namespace App {

ScreenChangeHold::ScreenChangeHold(Engine::World& world, Engine::Input& input)
    : m_World(world), m_Input(input) {
    m_World.AddSubsystem(*this);
}

ScreenChangeHold::~ScreenChangeHold() {
    m_World.RemoveSubsystem(*this);
}

void ScreenChangeHold::Hold() {
    m_Holding = true;
    m_Quiet = 0;
    m_Presses = m_Input.Presses();
    m_Input.SetHoldPresses(true);
}

void ScreenChangeHold::OnLateUpdate(float) {
    const Framework::ProcedureBase* screen = m_Procedures ? m_Procedures->CurrentProcedure() : nullptr;
    // The frame that finds the change only starts the hold; quiet time counts from the next
    // update.
    if (screen != m_Screen) {
        m_Screen = screen;
        Hold();
        return;
    }
    if (!m_Holding) return;
    // A press made during the hold starts the rest again from zero.
    if (m_Input.Presses() != m_Presses) {
        m_Presses = m_Input.Presses();
        m_Quiet = 0;
        return;
    }
    // A stalled frame counts as a short one: the presses made during it come only with the next frame.
    m_Quiet += std::min(m_World.GetTime().UnscaledDeltaTime, MaxQuietStep);
    // A frame of 2 s adds only 0.05, so reaching 0.3 takes at least six quiet frames.
    if (m_Quiet < RestSeconds) return;
    m_Holding = false;
    m_Input.SetHoldPresses(false);
}

}  // namespace App
