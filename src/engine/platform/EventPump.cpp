/*
 * Poll reads SDL's queue until one event means something to the game. Each event passes the hook,
 * then Translate hands it to the method for its kind, and mouse and finger input meet in Pointer.
 * The pointer's owner is the shared state: a press inside the view sets it, a release or a cancel
 * clears it, and other devices are ignored in between. When one SDL event must become two, the
 * second waits in m_Pending for the next Poll.
 */
#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

namespace Engine {
namespace {

// SDL stamps events in milliseconds.
double Seconds(const SDL_Event& e) {
    return static_cast<double>(e.common.timestamp) / 1000.0;
}

}  // namespace

bool EventPump::Poll(PlatformEvent& out) {
    // Goes out before SDL is asked again, so nothing can slip between a cancel and the event that
    // caused it.
    if (m_Pending) {
        out = *m_Pending;
        m_Pending.reset();
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A press the game took stays the game's to its release, whatever the hook takes: a release lost
        // to the debugger window would leave the pointer down, and the next press refused.
        const bool taken = m_Hook && m_Hook(e) && !EndsGamePress(e);
        // An event that translates to nothing is dropped and the loop goes on, so false from Poll
        // means the queue is empty, not that nothing happened.
        if (!taken && Translate(e, out)) return true;
    }
    return false;
}

// Looks at the kind of device only; events of a second finger also get past the hook here, and
// TranslateFinger drops them.
bool EventPump::EndsGamePress(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return m_Owner == Owner::Mouse;
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return m_Owner == Owner::Finger;
        default:
            return false;
    }
}

bool EventPump::Translate(const SDL_Event& e, PlatformEvent& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return TranslateMouse(e, out);
        case SDL_MOUSEWHEEL:
            return TranslateWheel(e, out);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return TranslateFinger(e, out);
        case SDL_KEYDOWN:
            return TranslateKey(e, out);
        case SDL_WINDOWEVENT:
            return TranslateWindow(e, out);
        case SDL_APP_WILLENTERBACKGROUND:
            return CancelThen(PlatformEventType::EnterBackground, Seconds(e), out);
        case SDL_APP_DIDENTERFOREGROUND:
            out = PlatformEvent::Of(PlatformEventType::EnterForeground, Seconds(e));
            return true;
        case SDL_QUIT:
            out = PlatformEvent::Of(PlatformEventType::Quit, Seconds(e));
            return true;
        default:
            return false;
    }
}

bool EventPump::TranslateMouse(const SDL_Event& e, PlatformEvent& out) {
    if (e.type == SDL_MOUSEMOTION) {
        // A mouse event SDL made from a touch; the finger event already tells the same story.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Vec2 point{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        return Pointer(PlatformEventType::PointerMove, Owner::Mouse, point, Seconds(e), out);
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
    Vec2 point{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    auto type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
    return Pointer(type, Owner::Mouse, point, Seconds(e), out);
}

bool EventPump::TranslateWheel(const SDL_Event& e, PlatformEvent& out) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
    // With natural scrolling SDL reports the turn negated; undoing that keeps y up meaning away
    // from the user.
    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const Vec2 notches{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
    const ViewLayout& layout = m_Window.Layout();
    const Vec2 position =
        layout.WindowToView({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
    if ((notches.x == 0 && notches.y == 0) || !layout.Contains(position)) return false;
    out = PlatformEvent::Wheel(position, layout.ViewSize(), notches, Seconds(e));
    return true;
}

bool EventPump::TranslateFinger(const SDL_Event& e, PlatformEvent& out) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
    // The finger's id counts only while a finger owns the pointer; otherwise it is left over from
    // an earlier touch.
    if (m_Owner == Owner::Finger && e.tfinger.fingerId != m_Finger) return false;  // a second finger
    auto type = e.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
                : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                         : PlatformEventType::PointerMove;
    // SDL gives finger positions as 0..1 across the window, so they are scaled to window units to
    // share the mouse's path: 0.25 in a window 800 wide becomes 200.
    Vec2 size = m_Window.Layout().WindowSize;
    bool result = Pointer(type, Owner::Finger, {e.tfinger.x * size.x, e.tfinger.y * size.y}, Seconds(e), out);
    // Stored only once Pointer has accepted the press, so a touch on the bars never becomes the
    // finger to follow.
    if (result && type == PlatformEventType::PointerDown) m_Finger = e.tfinger.fingerId;
    return result;
}

bool EventPump::Pointer(PlatformEventType type, Owner source, Vec2 windowPoint, double time,
                        PlatformEvent& out) {
    const ViewLayout& layout = m_Window.Layout();
    Vec2 position = layout.WindowToView(windowPoint);
    // Only a mouse can move without a press; a finger moving while nobody owns the pointer falls
    // through to the owner check and is dropped.
    bool hover = type == PlatformEventType::PointerMove && m_Owner == Owner::None && source == Owner::Mouse;
    if (type == PlatformEventType::PointerDown) {
        // A refused press leaves the owner as it was. After a mouse press on the bars, moves still
        // count as hovering and the release is dropped, so the game never sees a release without
        // its press.
        if (m_Owner != Owner::None || !layout.Contains(position)) return false;
        m_Owner = source;
    } else if (!hover && m_Owner != source) {
        return false;
    }
    out = PlatformEvent::Pointer(type, position, layout.ViewSize(), time,
                                 source == Owner::Mouse ? PointerSource::Mouse : PointerSource::Touch);
    // PlatformEvent::Pointer marks every move as pressed, which is wrong for a hovering mouse.
    out.Pressed = !hover && type != PlatformEventType::PointerUp;
    if (type == PlatformEventType::PointerUp) m_Owner = Owner::None;
    // Focus and background events carry no position, so a cancel is reported here, where the
    // pointer was last seen.
    m_LastPosition = position;
    return true;
}

bool EventPump::TranslateKey(const SDL_Event& e, PlatformEvent& out) {
    // A held key repeats; only the first press counts, or holding F11 would keep switching full
    // screen.
    if (e.key.repeat) return false;
    switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            out = PlatformEvent::Of(PlatformEventType::Back, Seconds(e));
            return true;
        case SDL_SCANCODE_F12:
        case SDL_SCANCODE_GRAVE:
            out = PlatformEvent::Of(PlatformEventType::ToggleDebugger, Seconds(e));
            return true;
        case SDL_SCANCODE_F11:
            m_Window.ToggleFullscreen();
            return false;
        default:
            return false;
    }
}

bool EventPump::TranslateWindow(const SDL_Event& e, PlatformEvent& out) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Must come before the event goes out: whoever handles ViewResized may read the layout
            // at once.
            m_Window.RefreshLayout();
            out = PlatformEvent::Of(PlatformEventType::ViewResized, Seconds(e));
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return CancelThen(PlatformEventType::FocusLost, Seconds(e), out);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = PlatformEvent::Of(PlatformEventType::FocusGained, Seconds(e));
            return true;
        default:
            return false;
    }
}

// With no press held, `then` goes out directly. Otherwise the cancel takes its place and `then` is
// parked for the next Poll; one slot is enough, because Poll empties it before translating
// anything more.
bool EventPump::CancelThen(PlatformEventType then, double time, PlatformEvent& out) {
    out = PlatformEvent::Of(then, time);
    if (m_Owner == Owner::None) return true;
    m_Pending = out;
    out =
        PlatformEvent::Pointer(PlatformEventType::PointerCancel, m_LastPosition, m_Window.Layout().ViewSize(),
                               time, m_Owner == Owner::Mouse ? PointerSource::Mouse : PointerSource::Touch);
    out.Pressed = false;
    // From here on the device's late release finds no owner and is dropped, so a cancelled gesture
    // does not also end with a PointerUp.
    m_Owner = Owner::None;
    return true;
}

}  // namespace Engine
