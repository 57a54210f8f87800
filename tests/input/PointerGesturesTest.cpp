// The pointer state machine: what counts as a tap and what as a drag, what the drags add up to, and
// which element hears about it when the pointer comes and goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {
namespace {

// Drives PointerGestures directly with positions and times and compares the gestures it reports
// with the expected ones. Each Press, Move, Scroll or Release asks the Board which element lies
// under the point, and the Recorder notes what the listener is told. The times are plain
// arguments, so no test waits. The tests together fix the order of gestures, who receives them,
// and that a press ends cleanly on release, on cancel or when its element is gone.
struct Element : Object {};

// Two elements side by side: "left" covers x < 100, "right" covers 100 <= x < 200; above y 100 is empty.
struct Board {
    // Each element is owned separately on the heap, so a test can destroy one in the middle of a
    // gesture while the board lives on.
    std::unique_ptr<Element> Left = std::make_unique<Element>();
    std::unique_ptr<Element> Right = std::make_unique<Element>();

    Ref<Object> HitTest(Vec2 p) const {
        if (p.y >= 100 || p.x < 0 || p.x >= 200) return {};
        return p.x < 100 ? Ref<Object>(Left.get()) : Ref<Object>(Right.get());
    }
};

struct Recorder : IGestureListener {
    std::vector<GestureEvent> Events;
    void OnGesture(const GestureEvent& e) override { Events.push_back(e); }

    std::vector<GestureType> Types() const {
        std::vector<GestureType> types;
        for (const auto& e : Events) types.push_back(e.Type);
        return types;
    }
    int Count(GestureType type) const {
        int n = 0;
        for (const auto& e : Events) n += e.Type == type;
        return n;
    }
};

class PointerGesturesTest : public ::testing::Test {
protected:
    // The hit test reaches the board through this at each call, so it sees an element vanish
    // during a test. The board is declared before the pointer and therefore exists first.
    PointerGesturesTest() : m_Pointer([this](Vec2 p) { return m_Board.HitTest(p); }) {
        m_Pointer.SetListener(&m_Recorder);
        // A drag begins beyond 10 units, and a tap may last up to 0.5 s.
        m_Pointer.SetSettings({10, 0.5f});
    }

    Board m_Board;
    PointerGestures m_Pointer;
    Recorder m_Recorder;
};

using G = GestureType;

// No Move is sent, so the release position itself must count as the last movement. Both limits are
// inclusive: 60 - 50 = 10 is still a tap and 11 is a drag; 0.5 s is a tap and 0.6 s is neither tap
// nor drag.
TEST_F(PointerGesturesTest, TapOrNotByDistanceAndDuration) {
    struct Case {
        const char* What;
        Vec2 Release;
        double Held;
        bool Tap, Drag;
    } cases[] = {
        {"still, quick", {50, 50}, 0.1, true, false},
        {"moved within the threshold", {58, 50}, 0.1, true, false},
        {"moved exactly the threshold", {60, 50}, 0.1, true, false},
        {"moved past the threshold", {61, 50}, 0.1, false, true},
        {"held exactly the longest tap", {50, 50}, 0.5, true, false},
        {"held too long", {50, 50}, 0.6, false, false},
        {"released on another element", {50, 150}, 0.1, false, true},
    };
    for (const Case& c : cases) {
        m_Recorder.Events.clear();
        m_Pointer.Press({50, 50}, 1.0);
        m_Pointer.Release(c.Release, 1.0 + c.Held, true);
        EXPECT_EQ(m_Recorder.Count(G::Tap), c.Tap ? 1 : 0) << c.What;
        EXPECT_EQ(m_Recorder.Count(G::DragBegin), c.Drag ? 1 : 0) << c.What;
        EXPECT_EQ(m_Recorder.Count(G::DragEnd), c.Drag ? 1 : 0) << c.What;
        EXPECT_FALSE(m_Pointer.IsPressed()) << c.What;
    }
}

TEST_F(PointerGesturesTest, TapOnAnotherElementThanThePressedOneIsNoTap) {
    // Slide from left to right without passing the threshold: released over "right".
    m_Pointer.SetSettings({500, 0.5f});
    m_Pointer.Press({95, 50}, 0);
    m_Pointer.Release({105, 50}, 0.1, true);
    EXPECT_EQ(m_Recorder.Count(G::Tap), 0);
    EXPECT_EQ(m_Recorder.Count(G::Up), 1);
    EXPECT_EQ(m_Recorder.Events[1].Target, m_Board.Left.get()) << "the up goes to the pressed element";
}

TEST_F(PointerGesturesTest, DragDeltasAddUpToTheWholeMovementAndGoToThePressedElement) {
    m_Pointer.Press({20, 20}, 0);
    m_Pointer.Move({25, 20}, 0.1);   // below the threshold: no drag yet
    // The first drag delta is measured from the press, (40, 30) - (20, 20) = (20, 10). It includes
    // the 5 units moved below the threshold, which would otherwise be missing from the sum.
    m_Pointer.Move({40, 30}, 0.2);   // begins the drag
    m_Pointer.Move({40, 30}, 0.25);  // no movement, no drag event
    m_Pointer.Move({150, 60}, 0.3);  // over "right", still dragging "left"
    // The release moves 10 right and 10 down from the last position and so sends a final Drag
    // before the drag ends.
    m_Pointer.Release({160, 50}, 0.4, false);

    Vec2 sum;
    std::vector<Vec2> deltas;
    for (const auto& e : m_Recorder.Events)
        if (e.Type == G::Drag) {
            sum += e.Delta;
            deltas.push_back(e.Delta);
            EXPECT_EQ(e.Target, m_Board.Left.get());
            EXPECT_EQ(e.PressPosition, (Vec2{20, 20}));
        }
    EXPECT_THAT(deltas, ::testing::ElementsAre(Vec2{20, 10}, Vec2{110, 30}, Vec2{10, -10}));
    // The sum equals release minus press, (160, 50) - (20, 20), so an object moved by the deltas
    // stays under the pointer.
    EXPECT_EQ(sum, (Vec2{140, 30}));
    EXPECT_EQ(m_Recorder.Count(G::Tap), 0);
}

TEST_F(PointerGesturesTest, GestureOrderForADragAcrossTwoElements) {
    m_Pointer.Press({50, 50}, 0);
    m_Pointer.Move({150, 50}, 0.1);
    m_Pointer.Release({150, 50}, 0.2, true);
    // Hover changes come before the drag they happen with, and Up comes before DragEnd. Enter and
    // Exit follow the element under the pointer, even while the drag belongs to the pressed one.
    // The last Exit is there because the release was told that the pointer leaves.
    EXPECT_THAT(m_Recorder.Types(), ::testing::ElementsAre(G::Enter, G::Down, G::Exit, G::Enter, G::DragBegin,
                                                           G::Drag, G::Up, G::DragEnd, G::Exit));
    EXPECT_EQ(m_Recorder.Events[0].Target, m_Board.Left.get());
    EXPECT_EQ(m_Recorder.Events[3].Target, m_Board.Right.get());
    EXPECT_EQ(m_Recorder.Events.back().Target, m_Board.Right.get());
}

TEST_F(PointerGesturesTest, MouseHoverEntersAndExitsWithoutPressing) {
    m_Pointer.Move({50, 50}, 0);
    // Still over the same element, so nothing is reported; the four gestures come from the other
    // three moves.
    m_Pointer.Move({60, 50}, 0.1);
    m_Pointer.Move({150, 50}, 0.2);
    m_Pointer.Move({150, 150}, 0.3);
    EXPECT_THAT(m_Recorder.Types(), ::testing::ElementsAre(G::Enter, G::Exit, G::Enter, G::Exit));
    EXPECT_FALSE(m_Pointer.IsPressed());
}

TEST_F(PointerGesturesTest, MouseReleaseKeepsTheHoverAndFingerReleaseExits) {
    for (bool leaves : {false, true}) {
        m_Recorder.Events.clear();
        m_Pointer.Press({50, 50}, 0);
        m_Pointer.Release({50, 50}, 0.1, leaves);
        EXPECT_EQ(m_Recorder.Count(G::Exit), leaves ? 1 : 0) << leaves;
        // After a mouse release the element stays hovered, since the mouse is still there; a
        // lifted finger is nowhere, so the hover is cleared.
        EXPECT_EQ(m_Pointer.Hovered() == m_Board.Left.get(), !leaves) << leaves;
        m_Pointer.Move({150, 150}, 0.2);  // leave it, for the next round
    }
}

TEST_F(PointerGesturesTest, TheWheelTurnsTheElementUnderItButNeverDuringAPress) {
    // The pointer has not been here before, so the scroll first moves the hover, and Enter comes
    // ahead of Scroll.
    m_Pointer.Scroll({150, 50}, {0, -1}, 0);
    EXPECT_THAT(m_Recorder.Types(), ::testing::ElementsAre(G::Enter, G::Scroll));
    EXPECT_EQ(m_Recorder.Events[1].Target, m_Board.Right.get());
    EXPECT_EQ(m_Recorder.Events[1].Delta, (Vec2{0, -1}));
    m_Recorder.Events.clear();
    m_Pointer.Press({50, 50}, 0.1);
    m_Pointer.Scroll({50, 50}, {0, 1}, 0.15);  // a wheel turned during a drag would fight it
    m_Pointer.Release({50, 50}, 0.2, false);
    m_Pointer.Scroll({50, 150}, {0, 1}, 0.3);  // over nothing
    EXPECT_EQ(m_Recorder.Count(G::Scroll), 0);
}

TEST_F(PointerGesturesTest, CancelEndsTheDragWithoutATap) {
    m_Pointer.Press({50, 50}, 0);
    m_Pointer.Move({80, 50}, 0.1);
    m_Pointer.Cancel(0.2);
    // A cancelled drag still sends Up and DragEnd, so a listener that began something on Down can
    // finish it. Only the tap is left out, and the hover ends as with a lifted finger.
    EXPECT_THAT(m_Recorder.Types(),
                ::testing::ElementsAre(G::Enter, G::Down, G::DragBegin, G::Drag, G::Up, G::DragEnd, G::Exit));
    m_Recorder.Events.clear();
    m_Pointer.Cancel(0.3);
    m_Pointer.Release({50, 50}, 0.3, true);
    EXPECT_TRUE(m_Recorder.Events.empty()) << "nothing is pressed any more";
}

TEST_F(PointerGesturesTest, PressOnNothingTellsNobodyAndASecondPressIsIgnored) {
    m_Pointer.Press({50, 150}, 0);
    // A press on nothing still counts as held. Were this second one accepted, the left element
    // would hear Enter and Down.
    m_Pointer.Press({50, 50}, 0.05);
    m_Pointer.Release({50, 150}, 0.1, true);
    EXPECT_TRUE(m_Recorder.Events.empty());
}

TEST_F(PointerGesturesTest, ADestroyedElementHearsNothingMore) {
    m_Pointer.Press({50, 50}, 0);
    m_Pointer.Move({80, 50}, 0.1);
    m_Recorder.Events.clear();
    m_Board.Left.reset();  // destroyed while dragged; the hit test now finds nothing there
    // The element was pressed, hovered and dragged, so this move and the release would normally
    // send it Drag, Up, DragEnd and Exit. With the element gone all four are skipped, yet the
    // press must still end, or later presses would be ignored.
    m_Pointer.Move({90, 50}, 0.2);
    m_Pointer.Release({90, 50}, 0.3, true);
    EXPECT_TRUE(m_Recorder.Events.empty());
    EXPECT_FALSE(m_Pointer.IsPressed());
}

TEST(PointerSettingsTest, ThresholdScalesWithTheViewHeight) {
    // 960 is the height at which the default threshold applies unchanged; at 1920 it doubles, so a
    // drag takes the same share of the view's height.
    EXPECT_FLOAT_EQ(PointerSettings::ForViewHeight(960).DragThreshold, PointerSettings{}.DragThreshold);
    EXPECT_FLOAT_EQ(PointerSettings::ForViewHeight(1920).DragThreshold, 2 * PointerSettings{}.DragThreshold);
}

}  // namespace
}  // namespace Engine
