// What the pointer state machine tells the element under the finger, and the interface it tells it
// through. The listener is owned by whoever sets it and must outlive the Input it is set on.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {

enum class GestureType {
    Down,       // pressed on the target
    Up,         // released after pressing on the target
    Tap,        // pressed and released on the same target, close together in space and time
    DragBegin,  // the pointer left the press position by more than the drag threshold
    Drag,       // Delta: the movement since the previous Drag
    DragEnd,    // released or cancelled while dragging
    Enter,      // the pointer came over the target
    Exit,       // the pointer left the target (or, for touch, the finger lifted)
    Scroll,     // a mouse wheel turned over the target; Delta: notches, y up
};

struct GestureEvent {
    GestureType Type = GestureType::Down;
    Ref<Object> Target;  // never none when delivered
    Vec2 Position;       // the pointer in screen (view) pixels, origin lower-left
    Vec2 PressPosition;  // where the pointer went down
    Vec2 Delta;          // Drag: movement since the previous Drag, in screen pixels; Scroll: notches
    double Time = 0;     // seconds, the clock of the events fed in
};

class IGestureListener {
public:
    virtual ~IGestureListener() = default;
    virtual void OnGesture(const GestureEvent& gesture) = 0;
};

}  // namespace Engine
