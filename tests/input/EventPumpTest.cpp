// SDL's events as the game sees them: mouse and touch as one pointer in view pixels, keys with a
// meaning, focus and lifetime changes, and the letterbox bars that take no presses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/EventPump.h"

namespace Engine {
namespace {

using T = PlatformEventType;

// Pushes hand-built SDL events into SDL's own queue and checks what EventPump::Poll hands out for
// them. The builders fill a zeroed SDL_Event, Push queues it, and Drain polls until the queue is
// used up, so a test reads its results as one list. The window is shared by the whole suite while
// each test gets a fresh pump, and SDL's queue outlives both. That is why setup and teardown drain
// it, and why a test that resizes the window or goes full screen must put it back.
class EventPumpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Window = Window::Open(WindowSettings::Exact(270, 480)); }
    static void TearDownTestSuite() { s_Window.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_Window);
        m_Pump = std::make_unique<EventPump>(*s_Window);
        // Opening the window, or an earlier test, can leave events in SDL's queue; they go here so
        // that the counts in a test cover its own pushes.
        Drain();
    }
    void TearDown() override {
        // Leave no pointer down for the next test.
        Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        Drain();
    }

    // The loop stops at the first false from Poll, so Poll has to step over SDL events it drops
    // instead of returning false for them. The touch test relies on it: seven events go in, and
    // the three that matter are spread between dropped ones.
    std::vector<PlatformEvent> Drain() {
        std::vector<PlatformEvent> events;
        for (PlatformEvent e; m_Pump->Poll(e);) events.push_back(e);
        return events;
    }
    // The parameter is a copy because SDL_PushEvent wants an address and the builders return
    // temporaries; SDL copies the event into its queue, so the local may die at once.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events lay out their fields differently, so each
        // kind must be filled through its own member. The button argument has no meaning for a
        // motion.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
            return e;
        }
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards,
    // unlike the mouse's whole window coordinates.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = finger, e.tfinger.touchId = touch;
        return e;
    }
    static SDL_Event Wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                           Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The cast cuts towards zero, so a turn of 0.5 leaves y at 0 and only preciseY carries it.
        // A pump that read y alone would lose the half notch.
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = direction;
        e.wheel.which = which;
        e.wheel.mouseX = x, e.wheel.mouseY = y;
        return e;
    }
    // Only the scancode is filled in, the key symbol stays zero, so a key is recognised here by
    // its place on the keyboard and not by the layout's symbol.
    static SDL_Event Key(SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    // Here which is the kind of window event, not a device id as in Mouse and Wheel.
    static SDL_Event FocusEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    static SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    // Static, so that it outlives each test's pump, which is built on a reference to it.
    static std::unique_ptr<Window> s_Window;
    std::unique_ptr<EventPump> m_Pump;
};

std::unique_ptr<Window> EventPumpTest::s_Window;

TEST_F(EventPumpTest, MouseBecomesThePointerInViewPixelsFromTheLowerLeft) {
    Push(Mouse(SDL_MOUSEMOTION, 10, 10));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    Push(Mouse(SDL_MOUSEMOTION, 110, 90));
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 100));
    auto events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Type, T::PointerMove);
    EXPECT_FALSE(events[0].Pressed) << "a hovering mouse";
    EXPECT_EQ(events[1].Type, T::PointerDown);
    // SDL counts y from the top and the view from the bottom: 480 - 80 = 400. The window has
    // exactly the view's size, so x needs no shift.
    EXPECT_EQ(events[1].ViewPosition, (Vec2{100, 400}));
    EXPECT_EQ(events[1].ViewNormalized, (Vec2{100.0f / 270, 400.0f / 480}));
    EXPECT_EQ(events[1].Source, PointerSource::Mouse);
    // A move between press and release carries Pressed, unlike the hover in events[0]; the pump
    // remembers the press from one event to the next.
    EXPECT_TRUE(events[2].Pressed);
    EXPECT_EQ(events[3].Type, T::PointerUp);
    EXPECT_EQ(events[3].ViewPosition, (Vec2{120, 380}));
}

TEST_F(EventPumpTest, TouchIsTheSamePointerAndOnlyOneAtATime) {
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));     // the mouse cannot take a pointer the finger holds
    Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));  // nor can a second finger
    Push(Finger(SDL_FINGERMOTION, 0.1f, 0.1f, 2));
    Push(Finger(SDL_FINGERMOTION, 0.5f, 0.25f));
    // Letting go the second finger must not end the first one's press, so a release counts only
    // for the finger that holds the pointer.
    Push(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2));
    Push(Finger(SDL_FINGERUP, 0.5f, 0.25f));
    auto events = Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, T::PointerDown);
    EXPECT_EQ(events[0].ViewPosition, (Vec2{135, 240}));
    EXPECT_EQ(events[0].Source, PointerSource::Touch);
    EXPECT_EQ(events[1].Type, T::PointerMove);
    // x is 0.5 * 270 = 135; y is turned over, (1 - 0.25) * 480 = 360.
    EXPECT_EQ(events[1].ViewPosition, (Vec2{135, 360}));
    EXPECT_EQ(events[2].Type, T::PointerUp);
}

TEST_F(EventPumpTest, EchoesAndOtherButtonsAreNotPointers) {
    // SDL can report one touch a second time as a mouse event, and one click as a touch. The
    // special device ids mark these copies; letting them through would handle a single press
    // twice.
    Push(
        Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // a touch echoed as a mouse
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID));               // a mouse echoed as a touch
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(EventPumpTest, TheWheelTurnsWhereTheMouseIs) {
    struct Case {
        const char* What;
        SDL_Event Event;
        bool Expected;
        float Notches;
    } cases[] = {
        {"towards the user", Wheel(-2, 100, 80), true, -2},
        {"half a notch away", Wheel(0.5f, 100, 80), true, 0.5f},
        {"a flipped wheel told the other way", Wheel(1, 100, 80, SDL_MOUSEWHEEL_FLIPPED), true, -1},
        {"a touch pad's echo", Wheel(1, 100, 80, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), false, 0},
        {"a sideways turn only", Wheel(0, 100, 80), false, 0},
    };
    // Each case is drained before the next is pushed, so events[0] belongs to the case named by
    // What.
    for (const Case& c : cases) {
        Push(c.Event);
        auto events = Drain();
        ASSERT_EQ(events.size(), c.Expected ? 1u : 0u) << c.What;
        if (!c.Expected) continue;
        EXPECT_EQ(events[0].Type, T::Scroll) << c.What;
        // A flipped wheel reports the opposite sign, so 1 becomes -1. Only the y part is filled,
        // and a turn with y at 0 yields no event at all.
        EXPECT_EQ(events[0].Scroll, (Vec2{0, c.Notches})) << c.What;
        EXPECT_EQ(events[0].ViewPosition, (Vec2{100, 400})) << c.What;
        EXPECT_FALSE(events[0].Pressed) << c.What;
    }
}

TEST_F(EventPumpTest, KeysWithAMeaning) {
    struct Case {
        SDL_Scancode Code;
        Uint8 Repeat;
        bool Expected;
        T Type;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0, true, T::Back},        {SDL_SCANCODE_AC_BACK, 0, true, T::Back},
        {SDL_SCANCODE_F12, 0, true, T::ToggleDebugger}, {SDL_SCANCODE_GRAVE, 0, true, T::ToggleDebugger},
        {SDL_SCANCODE_ESCAPE, 1, false, T::Back},       {SDL_SCANCODE_A, 0, false, T::Back},
    };
    // The last two cases expect nothing: a held Escape repeats and must not go back again, and A
    // has no meaning. Their Type is not looked at.
    for (const Case& c : cases) {
        Push(Key(c.Code, c.Repeat));
        auto events = Drain();
        ASSERT_EQ(events.size(), c.Expected ? 1u : 0u) << SDL_GetScancodeName(c.Code);
        if (c.Expected) {
            EXPECT_EQ(events[0].Type, c.Type) << SDL_GetScancodeName(c.Code);
        }
    }
}

TEST_F(EventPumpTest, LifetimeAndFocus) {
    Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(FocusEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(Plain(SDL_APP_WILLENTERBACKGROUND));
    Push(Plain(SDL_APP_DIDENTERFOREGROUND));
    Push(Plain(SDL_QUIT));
    std::vector<T> types;
    for (const auto& e : Drain()) types.push_back(e.Type);
    EXPECT_EQ(types, (std::vector<T>{T::FocusLost, T::FocusGained, T::EnterBackground, T::EnterForeground,
                                     T::Quit}));
}

TEST_F(EventPumpTest, LosingTheWindowWithThePointerDownCancelsItFirst) {
    for (Uint32 leave : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_APP_WILLENTERBACKGROUND)}) {
        // The second round works only because the cancel in the first freed the pointer; were it
        // still held, this press would be dropped.
        Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
        Push(leave == SDL_WINDOWEVENT ? FocusEvent(SDL_WINDOWEVENT_FOCUS_LOST) : Plain(leave));
        Push(Finger(SDL_FINGERUP, 0.5f, 0.5f));  // the gesture is over already
        auto events = Drain();
        // The three are the press, the cancel and the leave event. The cancel comes before the
        // leave, so the game can end a gesture before it reacts to losing the window, and the late
        // finger release adds nothing.
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1].Type, T::PointerCancel);
        EXPECT_EQ(events[2].Type, leave == SDL_WINDOWEVENT ? T::FocusLost : T::EnterBackground);
    }
}

TEST_F(EventPumpTest, EventsTheRawHookTakesNeverReachTheGame) {
    int seen = 0;
    m_Pump->SetRawEventHook([&](const SDL_Event& e) {
        ++seen;
        return e.type == SDL_KEYDOWN;  // the debugger has the keyboard
    });
    Push(Key(SDL_SCANCODE_ESCAPE));
    Push(Plain(SDL_QUIT));
    auto events = Drain();
    // The hook refers to the local variable seen, and TearDown polls again after this function has
    // returned, so it must be removed first.
    m_Pump->SetRawEventHook(nullptr);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, T::Quit);
    // The hook is asked about both events, the one it takes and the one it lets pass.
    EXPECT_EQ(seen, 2);
}

TEST_F(EventPumpTest, AHookThatTakesTheMouseCannotKeepTheReleaseOfAPressTheGameTook) {
    bool debuggerWantsMouse = false;  // it wants the mouse once the press has reached its window
    m_Pump->SetRawEventHook([&](const SDL_Event& e) {
        // The answer is worked out before the flag is raised, so the first press itself passes and
        // only what follows is claimed. The move and the release still reach the game, because a
        // press it has seen must also be seen to end.
        const bool take = debuggerWantsMouse && e.type != SDL_KEYDOWN;
        if (e.type == SDL_MOUSEBUTTONDOWN) debuggerWantsMouse = true;
        return take;
    });
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Push(Mouse(SDL_MOUSEMOTION, 110, 100));
    Push(Mouse(SDL_MOUSEBUTTONUP, 110, 100));
    auto first = Drain();
    ASSERT_EQ(first.size(), 3u) << "the game keeps its press to the end";
    EXPECT_EQ(first[2].Type, T::PointerUp);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));  // taken by the hook: its release does not reach the game
    Push(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
    EXPECT_TRUE(Drain().empty());
    debuggerWantsMouse = false;
    m_Pump->SetRawEventHook([](const SDL_Event&) { return false; });
    // This press comes through as a PointerDown only if the one taken by the hook left no held
    // pointer behind in the pump.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 120, 300));  // the next drag on a pin
    auto next = Drain();
    m_Pump->SetRawEventHook(nullptr);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Type, T::PointerDown);
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 300));
    Drain();
}

TEST_F(EventPumpTest, F11TogglesFullScreenAndTheViewFollows) {
    Push(Key(SDL_SCANCODE_F11));
    auto events = Drain();
    EXPECT_TRUE(s_Window->IsFullscreen());
    const ViewLayout& layout = s_Window->Layout();
    EXPECT_NEAR(layout.View.width / layout.View.height, 9.0f / 16.0f, 0.01f);
    EXPECT_EQ(layout.View.height, layout.DrawableSize.y) << "a landscape screen: bars left and right";
    // The pump switches the mode while polling, so the Drain below is needed for the key to act;
    // the shared window must be back at 270 by 480 for the other tests.
    Push(Key(SDL_SCANCODE_F11));
    Drain();
    EXPECT_FALSE(s_Window->IsFullscreen());
    EXPECT_EQ(s_Window->Layout().View, (Rect{0, 0, 270, 480}));
}

TEST_F(EventPumpTest, PressesInTheLetterboxBarsAreIgnored) {
    // The view keeps 270 by 480 and is centred in the wider window, which leaves bars of (470 -
    // 270) / 2 = 100 on each side.
    SDL_SetWindowSize(s_Window->Handle(), 470, 480);
    auto resized = Drain();
    s_Window->RefreshLayout();
    EXPECT_EQ(s_Window->Layout().View, (Rect{100, 0, 270, 480}));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 240));  // in the left bar
    Push(Mouse(SDL_MOUSEBUTTONUP, 50, 240));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 235, 240));  // the middle of the view
    auto events = Drain();
    // Of three events only the last counts: x 50 lies left of the view's edge at 100, and the
    // release of that ignored press is dropped too. The position is measured from the view, 235 -
    // 100 = 135.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ViewPosition, (Vec2{135, 240}));
    Push(Mouse(SDL_MOUSEBUTTONUP, 235, 240));
    Drain();
    SDL_SetWindowSize(s_Window->Handle(), 270, 480);
    Drain();
    s_Window->RefreshLayout();
}

}  // namespace
}  // namespace Engine
