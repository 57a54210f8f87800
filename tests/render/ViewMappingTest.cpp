// From a window of any size to the letterboxed 9:16 view, and from the view's pixels to the world of an
// orthographic camera and back: what pointer input rests on.
#include <gtest/gtest.h>

#include "engine/platform/ViewLayout.h"
#include "engine/render/OrthoCamera.h"

namespace Engine {
namespace {

// 0.5625 is exact in binary, which lets the tests below compare pixel sizes with EXPECT_EQ.
constexpr float Portrait = 9.0f / 16.0f;

// The tighter side decides the scale and the spare is split in two. For 1024 x 768 the height
// limits: 768 * 9/16 = 432 wide, leaving (1024 - 432) / 2 = 296 on the left. For 540 x 1200 the
// width limits: 540 / 0.5625 = 960 high, with 120 below. A spare of one pixel would put the view
// at 0.5, so it is rounded down to 0.
TEST(ViewLayoutTest, FitsTheLargestPortraitViewInTheMiddle) {
    struct Case {
        const char* What;
        Vec2 Drawable;
        float Aspect;
        Rect View;
    } cases[] = {
        {"exact", {540, 960}, Portrait, {0, 0, 540, 960}},
        {"wide: bars left and right", {1024, 768}, Portrait, {296, 0, 432, 768}},
        {"tall: bars above and below", {540, 1200}, Portrait, {0, 120, 540, 960}},
        {"odd spare pixel stays whole", {541, 960}, Portrait, {0, 0, 540, 960}},
        {"no aspect fills the window", {800, 600}, 0, {0, 0, 800, 600}},
        {"minimised", {0, 0}, Portrait, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewLayout::Fit(c.Drawable, c.Drawable, c.Aspect).View, c.View) << c.What;
}

// Window points count down from the top and view pixels up from the bottom, so (0, 0) becomes (0,
// 960). On the high-DPI window (512, 384) is first doubled to pixel (1024, 768); taking off the
// left bar of (2048 - 864) / 2 = 592 gives x 432, and 1536 - 768 gives y 768. Points on a bar are
// not clamped: 100 - 296 = -196.
TEST(ViewLayoutTest, WindowPointsMapToViewPixelsAndBackOnHighDpiScreens) {
    struct Case {
        const char* What;
        Vec2 Window, Drawable;
        Vec2 WindowPoint, ViewPoint;
    } cases[] = {
        {"top-left of a plain window", {540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {"bottom-right", {540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {"twice as many pixels", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
        {"left bar is left of the view", {1024, 768}, {1024, 768}, {100, 384}, {-196, 384}},
        {"wide window on a high-DPI screen", {1024, 768}, {2048, 1536}, {512, 384}, {432, 768}},
    };
    for (const Case& c : cases) {
        ViewLayout layout = ViewLayout::Fit(c.Window, c.Drawable, Portrait);
        EXPECT_EQ(layout.WindowToView(c.WindowPoint), c.ViewPoint) << c.What;
        EXPECT_EQ(layout.ViewToWindow(c.ViewPoint), c.WindowPoint) << c.What;
    }
}

TEST(ViewLayoutTest, NormalisedAndContained) {
    ViewLayout layout = ViewLayout::Fit({1024, 768}, {1024, 768}, Portrait);
    // The view is 432 x 768, so 216 / 432 = 0.5 and 192 / 768 = 0.25.
    EXPECT_EQ(layout.Normalize({216, 192}), (Vec2{0.5f, 0.25f}));
    // The lower bounds belong to the view and the right one doesn't, so x runs from 0 up to but
    // not including 432.
    EXPECT_TRUE(layout.Contains({0, 0}));
    EXPECT_FALSE(layout.Contains({432, 10})) << "the right edge belongs to the bar";
    EXPECT_FALSE(layout.Contains({-1, 10}));
}

TEST(OrthoCameraTest, ScreenAndWorldMapBothWays) {
    OrthoCamera camera;
    camera.Position = {2, -1, -10};
    camera.OrthographicSize = 8;  // 16 units high on 960 pixels: 60 pixels a unit
    Vec2 screen{540, 960};
    // At 60 pixels a unit the view is 9 units wide, so its left edge is 4.5 left of the camera.
    // Pixel (330, 420) is 60 right of and 60 below the middle (270, 480), so one unit each way
    // from (2, -1) gives (3, -2).
    struct Case {
        Vec2 Screen;
        Vec3 World;
    } cases[] = {
        {{270, 480}, {2, -1, 0}},
        {{0, 0}, {2 - 4.5f, -9, 0}},
        {{540, 960}, {6.5f, 7, 0}},
        {{330, 420}, {3, -2, 0}},
    };
    for (const Case& c : cases) {
        Vec3 world = camera.ScreenToWorld(c.Screen, screen);
        EXPECT_NEAR(world.x, c.World.x, 1e-4f);
        EXPECT_NEAR(world.y, c.World.y, 1e-4f);
        Vec2 back = camera.WorldToScreen(c.World, screen);
        EXPECT_NEAR(back.x, c.Screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.Screen.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(camera.WorldPerPixel(960), 1.0f / 60);
}

TEST(OrthoCameraTest, ViewProjectionPutsTheViewEdgesOnClipEdges) {
    OrthoCamera camera;
    camera.Position = {1, 2, 0};
    camera.OrthographicSize = 5;
    Mat4 m = camera.ViewProjection(Portrait);
    // The size is half the view's height, so the top right corner lies 5 up and 5 * 9/16 = 2.8125
    // right of the camera, and must land on clip (1, 1).
    Vec3 corner = m.TransformPoint({1 + 5 * Portrait, 2 + 5, 0});
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
    // A depth other than the camera's must not shift x or y, as there is no perspective.
    Vec3 centre = m.TransformPoint({1, 2, 0.5f});
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
}

TEST(ViewMappingTest, AWindowPointFindsTheWorldPointUnderItAndBack) {
    // A 1024 x 768 window on a 2x screen: the view is 864 x 1536 pixels with bars on both sides.
    ViewLayout layout = ViewLayout::Fit({1024, 768}, {2048, 1536}, Portrait);
    OrthoCamera camera;
    camera.OrthographicSize = 8;
    // Window y grows downwards, so subtracting 96 moves up. 54 points are 108 of the 432 pixels in
    // half the view's width, and 96 points are 192 of its 1536 pixels of height. That makes 4.5 /
    // 4 = 1.125 and 16 / 8 = 2 units.
    Vec2 windowPoint{512 + 54, 384 - 96};  // a quarter of the view's half-width right, an eighth up
    // The camera must get the size of the view in pixels, not of the window, because that is the
    // space WindowToView answers in.
    Vec3 world = camera.ScreenToWorld(layout.WindowToView(windowPoint), layout.ViewSize());
    EXPECT_NEAR(world.x, 1.125f, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    Vec2 back = layout.ViewToWindow(camera.WorldToScreen(world, layout.ViewSize()));
    EXPECT_NEAR(back.x, windowPoint.x, 1e-3f);
    EXPECT_NEAR(back.y, windowPoint.y, 1e-3f);
}

}  // namespace
}  // namespace Engine
