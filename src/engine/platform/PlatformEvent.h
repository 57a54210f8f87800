// One thing the platform tells the game: a pointer step, a key with a meaning, a change of focus or
// lifetime, or quit. The EventPump makes them from SDL; tests and the autoplay driver make their own.
#pragma once

#include "engine/Math.h"

namespace Engine {

enum class PlatformEventType {
    PointerDown,
    PointerMove,  // also a mouse hovering with no button down (Pressed is false then)
    PointerUp,
    PointerCancel,   // the pointer was taken away (focus lost, app backgrounded) while down
    Scroll,          // a mouse wheel turned over ViewPosition by Scroll notches
    Back,            // Escape, or the Android back key
    ToggleDebugger,  // F12 or backquote
    FocusLost,
    FocusGained,
    EnterBackground,  // the app is about to leave the screen
    EnterForeground,  // the app is back on screen
    ViewResized,      // the window changed size; the view layout is new
    Quit,
};

enum class PointerSource { Mouse, Touch };

struct PlatformEvent {
    PlatformEventType Type = PlatformEventType::Quit;
    PointerSource Source = PointerSource::Mouse;
    bool Pressed = false;  // the pointer is down (pointer events only)
    Vec2 ViewPosition;     // pointer in view pixels, origin lower-left, y up
    Vec2 ViewNormalized;   // the same in 0..1 across the view
    Vec2 Scroll;           // Scroll only: notches turned, y up (away from the user), x right
    double Time = 0;       // seconds on the clock of whoever made the event

    // A pointer event at `viewPosition` in a view of `viewSize` pixels, as a real finger would make it.
    static PlatformEvent Pointer(PlatformEventType type, Vec2 viewPosition, Vec2 viewSize, double time,
                                 PointerSource source = PointerSource::Touch) {
        PlatformEvent e;
        e.Type = type;
        e.Source = source;
        e.Pressed = type == PlatformEventType::PointerDown || type == PlatformEventType::PointerMove;
        e.ViewPosition = viewPosition;
        e.ViewNormalized = {viewSize.x > 0 ? viewPosition.x / viewSize.x : 0,
                            viewSize.y > 0 ? viewPosition.y / viewSize.y : 0};
        e.Time = time;
        return e;
    }
    // A mouse wheel turned by `notches` with the pointer at `viewPosition`.
    static PlatformEvent Wheel(Vec2 viewPosition, Vec2 viewSize, Vec2 notches, double time) {
        PlatformEvent e =
            Pointer(PlatformEventType::Scroll, viewPosition, viewSize, time, PointerSource::Mouse);
        e.Pressed = false;
        e.Scroll = notches;
        return e;
    }
    static PlatformEvent Of(PlatformEventType type, double time = 0) {
        PlatformEvent e;
        e.Type = type;
        e.Time = time;
        return e;
    }
    bool IsPointer() const {
        return Type == PlatformEventType::PointerDown || Type == PlatformEventType::PointerMove ||
               Type == PlatformEventType::PointerUp || Type == PlatformEventType::PointerCancel;
    }
};

}  // namespace Engine
