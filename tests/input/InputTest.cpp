// Input as the host and the autoplay driver use it: platform events in through one door, gestures to the
// element the highest ray caster finds, keys kept for one frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {
namespace {

// Feeds hand-made PlatformEvents to Input::HandleEvent, without SDL or a window, and looks at what
// comes out. Pointer events pass through the registered ray casters to find an element and reach
// the Recorder as gestures, while keys become flags that are read from Input directly.
// PointerRaycasters and the PlatformEvent factories are also tested on their own.
struct Element : Object {};

// Keeps a copy of each gesture in order of arrival, so a test can count them or inspect one after
// the input has moved on.
struct Recorder : IGestureListener {
    std::vector<GestureEvent> Events;
    void OnGesture(const GestureEvent& e) override { Events.push_back(e); }
    int Count(GestureType type) const {
        int n = 0;
        for (const auto& e : Events) n += e.Type == type;
        return n;
    }
};

constexpr Vec2 ViewSize{270, 480};

PlatformEvent Pointer(PlatformEventType type, Vec2 at, double time) {
    return PlatformEvent::Pointer(type, at, ViewSize, time);
}

// A caster that returns an empty Ref passes the question on to the next lower priority. The form
// answers only above y 400, so {10, 450} stops there and {10, 10} falls through to the level. Add
// returns the handle that Remove needs.
TEST(PointerRaycastersTest, HigherPriorityAnswersFirstAndRemovedCastersAreNotAsked) {
    Element form, level;
    PointerRaycasters casters;
    int asked = 0;
    int levelHandle = casters.Add(0, [&](Vec2) {
        ++asked;
        return Ref<Object>(&level);
    });
    int formHandle = casters.Add(10, [&](Vec2 p) { return p.y > 400 ? Ref<Object>(&form) : Ref<Object>(); });
    EXPECT_EQ(casters.HitTest({10, 450}), &form);
    EXPECT_EQ(asked, 0) << "the form caught it; the level was not asked";
    EXPECT_EQ(casters.HitTest({10, 10}), &level);
    casters.Remove(formHandle);
    EXPECT_EQ(casters.HitTest({10, 450}), &level);
    casters.Remove(levelHandle);
    EXPECT_FALSE(casters.HitTest({10, 450}));
    EXPECT_TRUE(casters.Empty());
}

TEST(InputTest, InjectedPointerEventsMakeATapOnTheElementUnderThem) {
    Element bolt;
    Input input;
    Recorder recorder;
    input.SetListener(&recorder);
    input.Raycasters().Add(0, [&](Vec2 p) { return p.x < 100 ? Ref<Object>(&bolt) : Ref<Object>(); });
    input.HandleEvent(Pointer(PlatformEventType::PointerDown, {50, 50}, 1.0));
    // One unit of movement and 0.1 s of holding are small enough for a tap, and x 51 is still
    // inside the bolt's area below 100.
    input.HandleEvent(Pointer(PlatformEventType::PointerUp, {51, 50}, 1.1));
    ASSERT_EQ(recorder.Count(GestureType::Tap), 1);
    EXPECT_EQ(recorder.Events.back().Target, &bolt);
    EXPECT_EQ(recorder.Count(GestureType::Exit), 1) << "a finger lifting leaves the element";
}

TEST(InputTest, InjectedDragAndCancel) {
    Element rope;
    Input input;
    Recorder recorder;
    input.SetListener(&recorder);
    input.Raycasters().Add(0, [&](Vec2) { return Ref<Object>(&rope); });
    input.HandleEvent(Pointer(PlatformEventType::PointerDown, {50, 50}, 0));
    // 70 units in one move pass the drag threshold, so the cancel below has a drag to end. It
    // closes the drag but must not make a tap.
    input.HandleEvent(Pointer(PlatformEventType::PointerMove, {50, 120}, 0.1));
    EXPECT_TRUE(input.Pointer().IsDragging());
    input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerCancel, {50, 120}, ViewSize, 0.2));
    EXPECT_EQ(recorder.Count(GestureType::DragEnd), 1);
    EXPECT_EQ(recorder.Count(GestureType::Tap), 0);
    EXPECT_FALSE(input.Pointer().IsPressed());
}

TEST(InputTest, HeldPressesAreDroppedWholeAndCounted) {
    Element bolt;
    Input input;
    Recorder recorder;
    input.SetListener(&recorder);
    input.Raycasters().Add(0, [&](Vec2) { return Ref<Object>(&bolt); });
    input.SetHoldPresses(true);
    input.HandleEvent(Pointer(PlatformEventType::PointerDown, {50, 50}, 0));
    // Whether a press is dropped is settled when it goes down. Lifting the hold halfway must not
    // bring it back, or the element would get a move or release without its Down.
    input.SetHoldPresses(false);  // let go in the middle of the dropped press
    input.HandleEvent(Pointer(PlatformEventType::PointerMove, {50, 120}, 0.1));
    input.HandleEvent(Pointer(PlatformEventType::PointerUp, {50, 120}, 0.2));
    EXPECT_EQ(recorder.Count(GestureType::Down), 0);
    // The injected moves carry Pressed as true, yet they begin no drag: what counts is whether a
    // press was accepted, not the flag on the event.
    EXPECT_EQ(recorder.Count(GestureType::DragBegin), 0) << "its moves only hover";
    EXPECT_EQ(recorder.Count(GestureType::Tap), 0);
    input.HandleEvent(Pointer(PlatformEventType::PointerDown, {50, 50}, 1));
    input.HandleEvent(Pointer(PlatformEventType::PointerUp, {50, 50}, 1.05));
    EXPECT_EQ(recorder.Count(GestureType::Tap), 1);
    // Both presses are counted, the dropped one and the one that made the tap.
    EXPECT_EQ(input.Presses(), 2);
}

TEST(InputTest, KeysLastOneFrame) {
    Input input;
    input.HandleEvent(PlatformEvent::Of(PlatformEventType::Back));
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.DebuggerToggled());
    input.HandleEvent(PlatformEvent::Of(PlatformEventType::ToggleDebugger));
    EXPECT_TRUE(input.DebuggerToggled());
    // Clears both key flags. They gather over any number of events until then, so a frame has to
    // begin before its events are fed in; the other way round the keys would be lost unread.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_FALSE(input.DebuggerToggled());
    input.HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    EXPECT_FALSE(input.BackPressed());
}

TEST(PlatformEventTest, InjectedPointerEventsCarryNormalisedPositions) {
    PlatformEvent e = PlatformEvent::Pointer(PlatformEventType::PointerMove, {135, 120}, ViewSize, 2.5);
    // 135 / 270 = 0.5 and 120 / 480 = 0.25; injected positions are already in view pixels from the
    // bottom, so y is not turned over.
    EXPECT_EQ(e.ViewNormalized, (Vec2{0.5f, 0.25f}));
    // Pressed follows from the event type alone: true for a move even without a press before it,
    // false for a release.
    EXPECT_TRUE(e.Pressed);
    EXPECT_TRUE(e.IsPointer());
    EXPECT_EQ(e.Source, PointerSource::Touch);
    EXPECT_FALSE(PlatformEvent::Pointer(PlatformEventType::PointerUp, {}, ViewSize, 0).Pressed);
    EXPECT_FALSE(PlatformEvent::Of(PlatformEventType::Back).IsPointer());
}

}  // namespace
}  // namespace Engine
