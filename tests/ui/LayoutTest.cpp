// Where elements land: a child's rectangle from its parent's by anchors, pivot, position and size delta,
// a root canvas scaled to the screen, and the scaler's match between width and height.
#include "engine/ui/CanvasScaler.h"
#include "ui/UIScene.h"

namespace Engine::UITest {
namespace {

// Each row feeds one set of inputs through two queries. The size is the anchor span times the
// parent's size plus the size delta, so the 40 inset gives 1000 - 80 = 920 by 2000 - 80 = 1920,
// and the local rectangle starts at minus pivot times size, (-460, -960). In the top-left case the
// anchor point is (-500, 1000), and the position (20, -30) takes the pivot to (-480, 970).
TEST(RectTransformTest, ChildRectangleFromTheParents) {
    const Rect parent{-500, -1000, 1000, 2000};  // a parent centred on its pivot
    struct Case {
        const char* What;
        Vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Rect Local;    // in the child's own frame
        Vec2 PivotAt;  // in the parent's frame
    } cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {-100, -50, 200, 100},
         {0, 0}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-500, -1000, 1000, 2000},
         {0, 0}},
        {"stretched with a 40 inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-80, -80},
         {-460, -960, 920, 1920},
         {0, 0}},
        {"top-left corner, pivot top-left, moved in",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {300, 120},
         {0, -120, 300, 120},
         {-480, 970}},
        {"bottom strip of a quarter height",
         {0, 0},
         {1, 0.25f},
         {0.5f, 0},
         {0, 10},
         {0, 0},
         {-500, 0, 1000, 500},
         {0, -990}},
        {"anchored right, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-50, 0},
         {100, 100},
         {-100, -50, 100, 100},
         {450, 0}},
    };
    for (const Case& c : cases) {
        // A fresh World per case, so no anchor or delta carries over from the case before.
        World world;
        RectTransform& rect = world.CreateObject("child").AddComponent<RectTransform>();
        rect.SetAnchors(c.AnchorMin, c.AnchorMax);
        rect.SetPivot(c.Pivot);
        rect.SetAnchoredPosition(c.Position);
        rect.SetSizeDelta(c.SizeDelta);
        EXPECT_EQ(rect.LocalRectIn(parent), c.Local) << c.What;
        EXPECT_EQ(rect.PivotPositionIn(parent), c.PivotAt) << c.What;
    }
}

// No reference resolution is set here: the rows count on a default of 1080 x 1920. Match 0 takes
// the width ratio and 1 the height ratio. At 0.5 the blend is geometric: 2160 x 1920 has ratios 2
// and 1 and gives sqrt(2 * 1), about 1.41, where a plain average would give 1.5.
TEST(CanvasScalerTest, MatchesWidthHeightOrBetween) {
    World world;
    CanvasScaler& scaler = world.CreateObject("root").AddComponent<CanvasScaler>();
    struct Case {
        Vec2 Screen;
        float Match;
        float Scale;
    } cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 1, 0.5f},
        {{1080, 2340}, 0, 1},
        {{1080, 2340}, 1, 2340.0f / 1920},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(scaler.ScaleFactor(c.Screen), c.Scale, 1e-4f) << c.Screen.x << "x" << c.Screen.y;
    }
}

class LayoutTest : public UIScene {};

TEST_F(LayoutTest, NestedElementsMapToScreenPixelsThroughTheScaler) {
    m_UI.SetScreen({540, 960}, {0, 0, 540, 960});
    SceneObject& root = RootCanvas("Root");
    // Matching the height gives 960 / 1920 = 0.5 pixels per canvas unit.
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(1);
    SceneObject& panel = Element(root, "Panel", {0, 0}, {0, 0});
    panel.GetComponent<RectTransform>()->StretchOverParent();
    SceneObject& badge = Element(panel, "Badge", {-40, 40}, {100, 100});
    // Both anchors now sit on the panel's bottom-right corner, so the position (-40, 40) given to
    // Element counts from there instead of from the centre. As the anchors coincide, the size
    // stays the plain 100 x 100 delta.
    badge.GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
    badge.GetTransform().SetLocalScale({2, 2, 1});

    std::optional<UIFrame> frame = UILayout::Resolve(badge, m_UI.ScreenSize());
    ASSERT_TRUE(frame);
    // The badge's own scale of 2 leaves its local rectangle alone and shows up in ToScreen
    // instead.
    EXPECT_EQ(frame->Local, (Rect{-50, -50, 100, 100}));
    // Canvas is 1080 x 1920 units on 540 x 960 pixels; the badge's centre is 40 units in from the
    // bottom-right corner and its doubled size is 200 units across.
    Vec3 centre = frame->ToScreen.TransformPoint({0, 0, 0});
    // 50 local units, times the scale 2, times 0.5 pixels per unit, makes 50 pixels.
    Vec3 corner = frame->ToScreen.TransformPoint({50, 50, 0});
    EXPECT_NEAR(centre.x, 540 - 20, 1e-3f);
    EXPECT_NEAR(centre.y, 20, 1e-3f);
    EXPECT_NEAR(corner.x - centre.x, 50, 1e-3f);
    // The inverse divides by the same 2 * 0.5 = 1 pixel per local unit, so 25 pixels right of the
    // centre comes back as 25.
    std::optional<Vec2> back = UILayout::ScreenToLocal(frame->ToScreen, {centre.x + 25, centre.y});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 25, 1e-3f);
    EXPECT_FALSE(UILayout::Resolve(m_World.CreateObject("loose"), m_UI.ScreenSize())) << "no canvas above";
}

// Form's order of 40 has no effect until it overrides sorting; before that it draws at the root's
// 3. Inner sets neither an order nor an override, so it takes the 40 from Form rather than the 3
// from the root.
TEST_F(LayoutTest, NestedCanvasDrawsAtItsOwnOrderOnlyWhenItOverridesSorting) {
    SceneObject& root = RootCanvas("Root", 3);
    SceneObject& form = Element(root, "Form", {0, 0}, {10, 10});
    Canvas& canvas = form.AddComponent<Canvas>();
    canvas.SetSortingOrder(40);
    SceneObject& inner = Element(form, "Inner", {0, 0}, {10, 10});
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    EXPECT_TRUE(root.GetComponent<Canvas>()->IsRoot());
    EXPECT_FALSE(canvas.IsRoot());
    EXPECT_EQ(canvas.DrawnSortingOrder(), 3);
    canvas.SetOverrideSorting(true);
    EXPECT_EQ(canvas.DrawnSortingOrder(), 40);
    EXPECT_EQ(innerCanvas.DrawnSortingOrder(), 40) << "inherits the nearest canvas above";
}

}  // namespace
}  // namespace Engine::UITest
