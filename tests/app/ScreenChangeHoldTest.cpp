// Over a change of screen the host drops presses until the pointer has rested, counted in frames: a burst
// of taps begun on the earlier screen does nothing on the new one, a tap after a pause acts, and presses
// bunched after a stalled frame are still part of their burst.
#include <gtest/gtest.h>

#include <vector>

#include "app/ScreenChangeHold.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace {

struct Button : Engine::Object {};

struct TapCounter : Engine::IGestureListener {
    int Taps = 0;
    void OnGesture(const Engine::GestureEvent& e) override { Taps += e.Type == Engine::GestureType::Tap; }
};

struct Frames {
    int Taps;       // taps handed in before the first of these frames
    float Seconds;  // then this much time in frames of 1/60 s (or one frame of it, if Stalled)
    bool Stalled = false;
};

struct HoldCase {
    const char* Name;
    std::vector<Frames> Run;  // the screen changes before the first
    std::vector<bool> Acted;  // per entry with taps: whether they acted
};

TEST(ScreenChangeHoldTest, PressesActOnlyOnceThePointerHasRestedSinceTheScreenChanged) {
    const HoldCase cases[] = {
        {"a burst every 0.1 s is dropped until a pause of 0.3 s",
         {{1, 0.1f}, {1, 0.1f}, {1, 0.1f}, {1, 0.35f}, {1, 0.1f}},
         {false, false, false, false, true}},
        {"a first tap half a second after the change acts", {{0, 0.5f}, {1, 0.1f}}, {true}},
        {"a tap at once after the change does not", {{1, 0.1f}}, {false}},
        {"taps bunched after a stalled frame belong to the burst",
         {{1, 0.8f, true}, {3, 0.1f}, {1, 0.1f}},
         {false, false, false}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::World world;
        Engine::Input input;
        Button button;
        TapCounter counter;
        input.SetListener(&counter);
        input.Raycasters().Add(0, [&](Engine::Vec2) { return Engine::Ref<Engine::Object>(&button); });
        App::ScreenChangeHold hold(world, input);
        hold.Hold();
        std::vector<bool> acted;
        double now = 0;
        for (const Frames& frames : c.Run) {
            const int before = counter.Taps;
            for (int i = 0; i < frames.Taps; ++i)
                for (auto type :
                     {Engine::PlatformEventType::PointerDown, Engine::PlatformEventType::PointerUp})
                    input.HandleEvent(Engine::PlatformEvent::Pointer(type, {10, 10}, {100, 100}, now));
            if (frames.Taps > 0) acted.push_back(counter.Taps > before);
            const float step = frames.Stalled ? frames.Seconds : 1.0f / 60;
            for (float t = 0; t < frames.Seconds - 1e-4f; t += step) world.Frame(step);
            now += frames.Seconds;
        }
        EXPECT_EQ(acted, c.Acted);
    }
}

}  // namespace
