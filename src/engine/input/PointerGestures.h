// The pointer state machine: press, move and release in, taps, drags and enter/exit out, each sent to
// the element a hit test finds. Owned by Input; the hit test and the listener must outlive it.
#pragma once

#include <functional>

#include "engine/input/GestureEvent.h"

namespace Engine {

struct PointerSettings {
    float DragThreshold = 12;     // screen pixels the pointer travels from the press before a drag begins
    float TapMaxDuration = 0.5f;  // seconds from press to release for a tap

    // The defaults, kept to the same share of the screen on a view `viewHeight` pixels high.
    static PointerSettings ForViewHeight(float viewHeight) {
        PointerSettings s;
        s.DragThreshold *= viewHeight / 960.0f;
        return s;
    }
};

class PointerGestures {
public:
    using HitTest = std::function<Ref<Object>(Vec2 screenPoint)>;

    explicit PointerGestures(HitTest hitTest, PointerSettings settings = {})
        : m_HitTest(std::move(hitTest)), m_Settings(settings) {}

    void SetListener(IGestureListener* listener) { m_Listener = listener; }
    void SetSettings(PointerSettings settings) { m_Settings = settings; }
    const PointerSettings& Settings() const { return m_Settings; }

    void Press(Vec2 position, double time);
    // A move while pressed may begin or continue a drag; a move while up only hovers (a mouse).
    void Move(Vec2 position, double time);
    // `leaves`: the pointer is gone after the release (a finger), so the hovered element is exited too.
    void Release(Vec2 position, double time, bool leaves);
    // Ends the gesture without a tap, as if the pointer had vanished.
    void Cancel(double time);
    // A mouse wheel turned by `notches` over `position`; ignored while pressed, so it never fights a drag.
    void Scroll(Vec2 position, Vec2 notches, double time);

    bool IsPressed() const { return m_State != State::Up; }
    bool IsDragging() const { return m_State == State::Dragging; }
    Vec2 Position() const { return m_Position; }
    Ref<Object> Hovered() const { return m_Hovered; }

private:
    enum class State { Up, Pressed, Dragging };

    void Hover(const Ref<Object>& target, double time);
    void Emit(GestureType type, const Ref<Object>& target, double time, Vec2 delta = {});
    void EndPress(double time, bool tap, bool leaves);

    HitTest m_HitTest;
    PointerSettings m_Settings;
    IGestureListener* m_Listener = nullptr;
    State m_State = State::Up;
    Ref<Object> m_Hovered;
    Ref<Object> m_Pressed;
    Vec2 m_Position;
    Vec2 m_PressPosition;
    Vec2 m_LastDragPosition;
    double m_PressTime = 0;
};

}  // namespace Engine
