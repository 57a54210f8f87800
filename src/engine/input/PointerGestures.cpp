/*
 * Runs one pointer through Up, Pressed and Dragging and back to Up, sending gestures on the way.
 * m_Hovered follows each hit test, while m_Pressed is fixed at the press, so drags and the release
 * go to the element where the press began even after the pointer has left it. State is updated
 * before the matching gesture is sent, so a listener that asks sees the new state.
 */
#include "engine/input/PointerGestures.h"

namespace Engine {

void PointerGestures::Press(Vec2 position, double time) {
    if (m_State != State::Up) return;  // one pointer: a second press before the release means nothing
    m_Position = m_PressPosition = m_LastDragPosition = position;
    m_PressTime = time;
    m_State = State::Pressed;
    Hover(m_HitTest(position), time);
    m_Pressed = m_Hovered;
    Emit(GestureType::Down, m_Pressed, time);
}

void PointerGestures::Move(Vec2 position, double time) {
    m_Position = position;
    Hover(m_HitTest(position), time);
    // Measured straight from the press, not along the path. With a threshold of 12, a press at x =
    // 100 moved to 112 stays a press; moved to 113 it sends DragBegin and then a Drag of 13, and
    // going on to 115 sends a Drag of 2.
    if (m_State == State::Pressed && Vec2::Distance(position, m_PressPosition) > m_Settings.DragThreshold) {
        m_State = State::Dragging;
        Emit(GestureType::DragBegin, m_Pressed, time);
    }
    if (m_State != State::Dragging || position == m_LastDragPosition) return;
    // Deltas run from the press, so the drags of one gesture add up to its whole movement.
    Vec2 delta = position - m_LastDragPosition;
    m_LastDragPosition = position;
    Emit(GestureType::Drag, m_Pressed, time, delta);
}

void PointerGestures::Release(Vec2 position, double time, bool leaves) {
    if (m_State == State::Up) return;
    // Treats the release position as a last move, so a jump beyond the threshold ends as a drag
    // and not a tap, and m_Hovered is current for the comparison below.
    Move(position, time);
    bool tap = m_State == State::Pressed && time - m_PressTime <= m_Settings.TapMaxDuration &&
               m_Hovered == m_Pressed;
    EndPress(time, tap, leaves);
}

void PointerGestures::Cancel(double time) {
    if (m_State == State::Up) return;
    EndPress(time, false, true);
}

void PointerGestures::Scroll(Vec2 position, Vec2 notches, double time) {
    if (m_State != State::Up) return;
    m_Position = position;
    Hover(m_HitTest(position), time);
    Emit(GestureType::Scroll, m_Hovered, time, notches);
}

void PointerGestures::EndPress(double time, bool tap, bool leaves) {
    bool dragging = m_State == State::Dragging;
    // Set first, so a listener that calls Cancel from one of these gestures finds nothing left to
    // end.
    m_State = State::Up;
    Emit(GestureType::Up, m_Pressed, time);
    if (tap) Emit(GestureType::Tap, m_Pressed, time);
    if (dragging) Emit(GestureType::DragEnd, m_Pressed, time);
    m_Pressed.Reset();
    if (leaves) Hover({}, time);
}

void PointerGestures::Hover(const Ref<Object>& target, double time) {
    if (target == m_Hovered) return;
    // Kept because m_Hovered is overwritten before Exit is sent.
    Ref<Object> previous = m_Hovered;
    m_Hovered = target;
    Emit(GestureType::Exit, previous, time);
    Emit(GestureType::Enter, target, time);
}

void PointerGestures::Emit(GestureType type, const Ref<Object>& target, double time, Vec2 delta) {
    // Empty targets are dropped here, so callers need not check: moving from an element to bare
    // screen sends Exit and no Enter.
    if (!m_Listener || !target) return;
    GestureEvent e;
    e.Type = type;
    e.Target = target;
    e.Position = m_Position;
    e.PressPosition = m_PressPosition;
    e.Delta = delta;
    e.Time = time;
    m_Listener->OnGesture(e);
}

}  // namespace Engine
