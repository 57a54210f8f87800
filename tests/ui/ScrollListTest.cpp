// The recycling list: only the cells in view exist, each filled with its row index when it comes into
// view, after a jump, a drag and a fling alike; refreshing refills the same rows. Masked, a row scrolled
// partly out takes taps only where it shows.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/GestureDispatcher.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "ui/UIScene.h"

namespace Engine::UITest {
namespace {

// A cell that writes down every row it is asked to show.
class RowCell : public Component, public IScrollCell {
public:
    // The vector belongs to the fixture, while the cells live in the base class's World, which is
    // destroyed after it. A destructor here must not touch m_Filled.
    explicit RowCell(std::vector<int>& filled) : m_Filled(filled) {}
    void ScrollCellIndex(int index) override {
        m_Index = index;
        m_Filled.push_back(index);
    }
    // -1 until the list first fills the cell.
    int m_Index = -1;

private:
    std::vector<int>& m_Filled;
};

// Writes down the row its cell shows each time the cell's button is tapped.
class RowTaps : public Component, public IButtonHandlerOwner {
public:
    // The handler looks up the row when the tap comes, not when the cell is made, so a recycled
    // cell reports the row it shows now. It needs a RowCell on the same object, and the vector
    // must outlive the last tap.
    explicit RowTaps(std::vector<int>& taps) {
        m_Handlers.Add("OnClickRow", [this, &taps] { taps.push_back(GetComponent<RowCell>()->m_Index); });
    }
    const ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

private:
    ButtonHandlers m_Handlers;
};

class ScrollListTest : public UIScene {
protected:
    // A list 1000 units high of 100 rows 200 high with 50 between them: five rows fit in view at most.
    ScrollListTest() {
        SceneObject& root = RootCanvas("Root");
        SceneObject& viewport = Load(R"({"name": "List", "components": [
            {"type": "RectTransform", "m_SizeDelta": [800, 1000]}, {"type": "Image"},
            {"type": "ScrollList", "m_CellHeight": 200, "m_Spacing": 50}]})",
                                     root);
        m_List = viewport.GetComponent<ScrollList>();
        // The factory and the count are set before RefillCells, which makes the first cells from
        // them. Counting the calls in m_Made lets the tests tell a reused cell from a new one.
        m_List->SetCellFactory([this](Transform& parent) {
            ++m_Made;
            SceneObject& cell = m_World.CreateObject("Cell", &parent);
            cell.AddComponent<RectTransform>().SetSizeDelta({600, 200});
            cell.AddComponent<RowCell>(m_Filled);
            cell.AddComponent<UIImage>();
            return &cell;
        });
        m_List->SetTotalCount(100);
        m_List->RefillCells();
    }
    // Sorted, so the tests don't depend on the order in which the list keeps its cells.
    std::vector<int> Shown() const {
        std::vector<int> rows;
        for (const auto& cell : m_List->VisibleCells()) rows.push_back(cell.Index);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // ActiveSelf adds 1 or 0, so a child that is kept but switched off isn't counted.
    int ActiveChildren() const {
        int n = 0;
        for (Transform* child : m_List->GetTransform().Children()) n += child->Owner().ActiveSelf();
        return n;
    }
    // Calls the list directly, past the input and the gesture dispatcher. A positive dy raises the
    // scroll offset and brings up later rows.
    void Drag(float dy) {
        PointerEventData data{{540, 960}, {0, dy}, {}};
        m_List->OnDrag(data);
    }

    ScrollList* m_List;
    std::vector<int> m_Filled;
    int m_Made = 0;
};

// Rows start every 200 + 50 = 250 units. At offset 0, row 3 spans 750..950, and row 4 would start
// at 1000, exactly the viewport's end, so it gets no cell.
TEST_F(ScrollListTest, OnlyTheRowsInViewHaveCells) {
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_Filled, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ActiveChildren(), 4);
}

TEST_F(ScrollListTest, AJumpRecyclesTheCellsForTheRowsNowInView) {
    m_Filled.clear();
    // Row 40 starts at 40 * 250 = 10000 and row 44 at 11000, where the view ends, so four cells
    // are enough again.
    m_List->JumpToCell(40);
    EXPECT_EQ(Shown(), (std::vector<int>{40, 41, 42, 43}));
    EXPECT_THAT(m_Filled, testing::UnorderedElementsAre(40, 41, 42, 43));
    EXPECT_EQ(m_Made, 4) << "no new cells, the old ones reused";
    m_Filled.clear();
    // Row 99 ends at 24750 + 200 = 24950. With the view's end there, it begins at 23950: row 95
    // ends at that very point and row 96 starts at 24000, which leaves four rows.
    m_List->JumpToCell(99);
    EXPECT_EQ(Shown(), (std::vector<int>{96, 97, 98, 99})) << "the end of the list stops the jump";
    m_Filled.clear();
    m_List->RefreshCells();
    EXPECT_THAT(m_Filled, testing::UnorderedElementsAre(96, 97, 98, 99));
}

TEST_F(ScrollListTest, DraggingUpBringsInTheNextRowsAndDropsTheFirst) {
    m_Filled.clear();
    // The view is now 300..1300: row 0 ended at 200 and is gone, while row 5 starts at 1250 and
    // just shows.
    Drag(300);  // 300 units up on a screen of one pixel per unit
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_THAT(m_Filled, testing::UnorderedElementsAre(4, 5));
    Drag(-1000);
    EXPECT_EQ(m_List->ScrollOffset(), 0) << "the top stops the list";
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    // One drag of 300 both drops row 0 and brings in rows 4 and 5. The bound of 4 + 2 leaves open
    // whether the list frees cells before it asks for new ones.
    EXPECT_LE(m_Made, 6);
}

TEST_F(ScrollListTest, AFlingCoastsAndSlowsToAStop) {
    PointerEventData data{{540, 960}, {}, {}};
    m_List->OnBeginDrag(data);
    for (int i = 0; i < 10; ++i) {
        Drag(40);
        // Time has to pass between the moves for them to have a speed: 40 units in 1/60 second is
        // 2400 a second.
        Frame();
    }
    m_List->OnEndDrag(data);
    float released = m_List->ScrollOffset();
    EXPECT_GT(m_List->Velocity(), 1000) << "40 units a frame at 60 frames a second";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(m_List->ScrollOffset(), released + 400);
    for (int i = 0; i < 600; ++i) Frame();
    // An exact zero: the list must come to rest, not just creep ever more slowly.
    EXPECT_EQ(m_List->Velocity(), 0);
    // At most five rows show at once. A drag step of 40 is smaller than the gap of 50, so during
    // the drag no single step both drops a row and brings one in.
    EXPECT_LE(m_Made, 5) << "the cells that scrolled out were reused for the rows coming in";
    EXPECT_LE(ActiveChildren(), 5);
}

TEST_F(ScrollListTest, TheWheelCoastsTheListItsStepsPerNotchThroughTheInputPath) {
    Input input;
    GestureDispatcher dispatcher;
    m_UI.AttachRaycaster(input.Raycasters());
    input.SetListener(&dispatcher);
    for (const auto& cell : m_List->VisibleCells()) cell.Object->AddComponent<Button>();
    // 300 frames are five seconds, time for the coasting to end before the offset is read. The
    // pointer at y 900 starts over row 2, which spans 760..960 at offset 0.
    auto turn = [&](float notches) {
        input.HandleEvent(PlatformEvent::Wheel({540, 900}, Screen, {0, notches}, 0));
        for (int i = 0; i < 300; ++i) Frame();
    };
    turn(-2);  // two notches towards the user: the later rows come up, past a cell's button
    // 160 units a notch, and a turn towards the user is negative but raises the offset: -2 gives
    // 320, and +1 then goes back to 160.
    EXPECT_NEAR(m_List->ScrollOffset(), 320, 1);
    EXPECT_EQ(m_List->Velocity(), 0);
    turn(1);
    EXPECT_NEAR(m_List->ScrollOffset(), 160, 1);
    turn(5);
    EXPECT_EQ(m_List->ScrollOffset(), 0) << "the top stops the list";
    // m_UI outlives the local Input it was attached to, so the tie is cut before the test ends. An
    // ASSERT above this line could return early and skip it.
    m_UI.DetachRaycaster();

    SceneObject& still = Load(R"({"name": "Still", "components": [
        {"type": "RectTransform", "m_SizeDelta": [800, 1000]},
        {"type": "ScrollList", "m_CellHeight": 200, "m_Inertia": false, "m_WheelStep": 100}]})",
                              RootCanvas("Other"));
    auto& list = *still.GetComponent<ScrollList>();
    list.SetCellFactory([this](Transform& parent) { return &m_World.CreateObject("Row", &parent); });
    list.SetTotalCount(20);
    list.RefillCells();
    // Three notches at the m_WheelStep of 100 make 300, with no frame run in between.
    list.OnScroll({{540, 960}, {0, -3}, {}});
    EXPECT_EQ(list.ScrollOffset(), 300) << "without inertia the notches move the list at once";
}

TEST_F(ScrollListTest, ADragThroughTheInputPathReachesTheListPastAButtonInACell) {
    Input input;
    GestureDispatcher dispatcher;
    m_UI.AttachRaycaster(input.Raycasters());
    input.SetListener(&dispatcher);
    for (const auto& cell : m_List->VisibleCells()) cell.Object->AddComponent<Button>();
    auto at = [](float y) { return Vec2{540, y}; };
    input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, at(900), Screen, 0));
    for (int i = 1; i <= 5; ++i)
        input.HandleEvent(
            PlatformEvent::Pointer(PlatformEventType::PointerMove, at(900 + 100.0f * i), Screen, 0.02 * i));
    input.HandleEvent(PlatformEvent::Pointer(PlatformEventType::PointerUp, at(1400), Screen, 0.12));
    // The full 1400 - 900 = 500 counts, with nothing lost to the distance that starts a drag. No
    // frame runs after the release, so no coasting adds to it.
    EXPECT_NEAR(m_List->ScrollOffset(), 500, 1e-3f);
    // At offset 500 row 1 has ended at 450 and row 2 starts right at the edge.
    EXPECT_EQ(Shown().front(), 2);
    m_UI.DetachRaycaster();
}

TEST_F(ScrollListTest, ATapReachesARowsButtonOnlyWhereTheMaskedViewportShowsTheRow) {
    m_List->Owner().AddComponent<RectMask>();
    Drag(100);  // the viewport spans y 460..1460: row 0 now spans 1360..1560 and row 4 360..560
    std::vector<int> taps;
    // Done after the drag, since row 4 has no cell before it.
    for (const auto& cell : m_List->VisibleCells()) {
        cell.Object->AddComponent<Button>().SetOnClick("OnClickRow");
        cell.Object->AddComponent<RowTaps>(taps);
    }
    Input input;
    GestureDispatcher dispatcher;
    m_UI.AttachRaycaster(input.Raycasters());
    input.SetListener(&dispatcher);
    struct Case {
        const char* What;
        float Y;
        std::vector<int> Taps;
    } cases[] = {
        {"row 0 above the viewport", 1500, {}},
        {"row 0 inside", 1400, {0}},
        {"row 4 inside", 500, {4}},
        {"row 4 below the viewport", 400, {}},
    };
    // Each press comes a second after the last and is let go 0.1 seconds later, which keeps the
    // times rising and the taps apart.
    double clock = 0;
    for (const Case& c : cases) {
        taps.clear();
        input.HandleEvent(
            PlatformEvent::Pointer(PlatformEventType::PointerDown, {540, c.Y}, Screen, clock += 1));
        input.HandleEvent(
            PlatformEvent::Pointer(PlatformEventType::PointerUp, {540, c.Y}, Screen, clock + 0.1));
        EXPECT_EQ(taps, c.Taps) << c.What;
    }
    m_UI.DetachRaycaster();
}

}  // namespace
}  // namespace Engine::UITest
