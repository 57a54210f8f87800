// Turns SDL's events into PlatformEvents: mouse and touch merged into one pointer, the mouse wheel, keys
// with a meaning, focus and lifetime changes. Owned by the host next to the Window it reads, which must
// outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"

union SDL_Event;

namespace Engine {

class EventPump {
public:
    // Sees every SDL event first (the debugger's UI); returning true takes the event from the game.
    using RawEventHook = std::function<bool(const SDL_Event&)>;

    explicit EventPump(Window& window) : m_Window(window) {}

    void SetRawEventHook(RawEventHook hook) { m_Hook = std::move(hook); }

    // The next event for the game; false when none waits. F11 (full screen) and resizes are dealt with
    // here, before the game sees them.
    bool Poll(PlatformEvent& out);

private:
    enum class Owner { None, Mouse, Finger };

    // The event moves or releases the press the game holds.
    bool EndsGamePress(const SDL_Event& e) const;
    bool Translate(const SDL_Event& e, PlatformEvent& out);
    bool TranslateMouse(const SDL_Event& e, PlatformEvent& out);
    bool TranslateWheel(const SDL_Event& e, PlatformEvent& out);
    bool TranslateFinger(const SDL_Event& e, PlatformEvent& out);
    bool TranslateKey(const SDL_Event& e, PlatformEvent& out);
    bool TranslateWindow(const SDL_Event& e, PlatformEvent& out);
    // A press starts the pointer only inside the view; moves and the release follow the pointer's owner.
    bool Pointer(PlatformEventType type, Owner source, Vec2 windowPoint, double time, PlatformEvent& out);
    // Leaving the window (focus, background) with the pointer down ends the gesture before `then`.
    bool CancelThen(PlatformEventType then, double time, PlatformEvent& out);

    Window& m_Window;
    RawEventHook m_Hook;
    Owner m_Owner = Owner::None;
    std::int64_t m_Finger = 0;
    Vec2 m_LastPosition;
    std::optional<PlatformEvent> m_Pending;
};

}  // namespace Engine
