/*
 * Sorts platform events into calls on the pointer state machine and key flags that last until the
 * next BeginFrame.
 */
#include "engine/input/Input.h"

namespace Engine {

Input::Input(PointerSettings settings)
    : m_Pointer([this](Vec2 point) { return m_Raycasters.HitTest(point); }, settings) {}

void Input::BeginFrame() {
    m_BackPressed = false;
    m_DebuggerToggled = false;
}

void Input::HandleEvent(const PlatformEvent& e) {
    switch (e.Type) {
        case PlatformEventType::PointerDown:
            // Counted before the hold is checked. A press already down when the hold begins still
            // moves and releases as usual.
            ++m_Presses;
            if (!m_HoldPresses) m_Pointer.Press(e.ViewPosition, e.Time);
            break;
        case PlatformEventType::PointerMove:
            m_Pointer.Move(e.ViewPosition, e.Time);
            break;
        case PlatformEventType::PointerUp:
            m_Pointer.Release(e.ViewPosition, e.Time, e.Source == PointerSource::Touch);
            break;
        case PlatformEventType::PointerCancel:
            m_Pointer.Cancel(e.Time);
            break;
        case PlatformEventType::Scroll:
            m_Pointer.Scroll(e.ViewPosition, e.Scroll, e.Time);
            break;
        case PlatformEventType::Back:
            m_BackPressed = true;
            break;
        case PlatformEventType::ToggleDebugger:
            m_DebuggerToggled = true;
            break;
        default:
            break;
    }
}

}  // namespace Engine
