// The game's input: platform events in, pointer gestures and meaningful keys out. Real events from the
// EventPump and injected ones (tests, autoplay) take the same path through HandleEvent. Owned by the host.
#pragma once

#include "engine/input/PointerGestures.h"
#include "engine/input/PointerRaycasters.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine {

class Input {
public:
    explicit Input(PointerSettings settings = {});
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Forgets the keys of the previous frame; call before the frame's events.
    void BeginFrame();
    // Pointer events drive the gestures; Back and ToggleDebugger are kept for this frame. Others are
    // left to the host.
    void HandleEvent(const PlatformEvent& e);

    // While held, presses are dropped (the pointer stays up, so their moves only hover and their releases
    // mean nothing); the host holds the pointer over a change of screen.
    void SetHoldPresses(bool hold) { m_HoldPresses = hold; }
    // Every press handed in, dropped or not.
    long Presses() const { return m_Presses; }

    bool BackPressed() const { return m_BackPressed; }
    bool DebuggerToggled() const { return m_DebuggerToggled; }

    PointerRaycasters& Raycasters() { return m_Raycasters; }
    PointerGestures& Pointer() { return m_Pointer; }
    const PointerGestures& Pointer() const { return m_Pointer; }
    // The listener is owned by the caller and must outlive this Input or be cleared first.
    void SetListener(IGestureListener* listener) { m_Pointer.SetListener(listener); }

private:
    PointerRaycasters m_Raycasters;
    PointerGestures m_Pointer;
    bool m_BackPressed = false;
    bool m_DebuggerToggled = false;
    bool m_HoldPresses = false;
    long m_Presses = 0;
};

}  // namespace Engine
