// Rect masks: a card reaching out of two nested masks shows, and takes the pointer, only where both
// masks overlap; on screens of any scale, and drawn through the real renderer offscreen into a plain and
// a letterboxed view.
#include <cmath>
#include <memory>
#include <optional>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "ui/UIScene.h"

namespace Engine::UITest {
namespace {

constexpr Vec2 Reference{270, 480};  // the canvas's authored size
const Color Backdrop{0, 0, 1, 1};
const Color Card{1, 0, 0, 1};

// Where a point lands and what it should find there, in canvas units from the screen's centre. The outer
// mask spans x -80..80, y -50..50; the inner one x -80..0, y -100..100; the card covers both and more.
struct Probe {
    const char* What;
    Vec2 FromCentre;
    bool OnCard;  // else the backdrop shows through
};
const Probe BothMasks[] = {
    {"inside both masks", {-40, 0}, true},
    {"just inside the shared corner", {-77, 47}, true},
    {"cut by the inner mask only", {40, 0}, false},
    {"cut by the outer mask only", {-40, 80}, false},
    {"on the card, left of both masks", {-85, 0}, false},
    {"just right of the inner mask's edge", {3, 0}, false},
};
const Probe OuterMaskOnly[] = {
    {"inside the mask", {40, 0}, true},
    {"just inside the top edge", {0, 47}, true},
    {"half of the card is cut above the mask", {0, 80}, false},
    {"below the mask", {0, -53}, false},
};

class RectMaskTest : public UIScene {
protected:
    RectMaskTest() {
        SceneObject& root = RootCanvas("Root");
        root.AddComponent<CanvasScaler>().SetReferenceResolution(Reference);
        Box(root, "Backdrop", {0, 0}, Reference).SetColor(Backdrop);
        SceneObject& outer = Element(root, "Outer", {0, 0}, {160, 100});
        outer.AddComponent<RectMask>();
        SceneObject& inner = Element(outer, "Inner", {-40, 0}, {80, 200});
        m_InnerMask = &inner.AddComponent<RectMask>();
        Box(inner, "Card", {40, 0}, {180, 280}).SetColor(Card);
    }
    // A probe in screen pixels on a screen of that size, its canvas scaled by width.
    static Vec2 ScreenPoint(const Probe& probe, Vec2 screen) {
        return screen / 2 + probe.FromCentre * (screen.x / Reference.x);
    }

    RectMask* m_InnerMask;
};

TEST_F(RectMaskTest, ThePointerReachesOnlyWhatTheMasksLetShow) {
    struct Case {
        const char* What;
        Vec2 Screen;
    } screens[] = {
        {"at the authored size", Reference},
        {"on a high-DPI screen, twice the pixels", Reference * 2},
        {"on a letterboxed view of odd size", {190, 338}},
    };
    for (const Case& c : screens) {
        m_UI.SetScreen(c.Screen, {0, 0, c.Screen.x, c.Screen.y});
        m_InnerMask->SetEnabled(true);
        for (const Probe& probe : BothMasks)
            EXPECT_EQ(HitName(ScreenPoint(probe, c.Screen)), probe.OnCard ? "Card" : "Backdrop")
                << c.What << ": " << probe.What;
        m_InnerMask->SetEnabled(false);
        for (const Probe& probe : OuterMaskOnly)
            EXPECT_EQ(HitName(ScreenPoint(probe, c.Screen)), probe.OnCard ? "Card" : "Backdrop")
                << c.What << ", the inner mask off: " << probe.What;
    }
}

TEST_F(RectMaskTest, AMaskThatShowsNothingHidesEverythingBelowIt) {
    m_InnerMask->Owner().GetTransform().SetLocalScale({0, 1, 1});
    m_UI.SetScreen(Reference, {0, 0, Reference.x, Reference.y});
    EXPECT_EQ(HitName(Reference / 2 + Vec2{-40, 0}), "Backdrop");
}

// The same masks drawn: a window, shaders and a renderer shared by the tests, the UI drawn into a view
// placed anywhere in the window's drawable, as the letterbox places it.
class RectMaskDrawingTest : public RectMaskTest {
public:
    static void SetUpTestSuite() {
        s_Window =
            Window::Open(WindowSettings::Exact(static_cast<int>(Reference.x), static_cast<int>(Reference.y)));
        if (!s_Window) return;
        s_Shaders = std::make_unique<ShaderLibrary>();
        s_Shaders->LoadFolder(PINFALL_SOURCE_ASSET_DIR "/GameMain/Shaders");
        s_Renderer = Renderer::Create(*s_Shaders);
    }
    static void TearDownTestSuite() {
        s_Renderer.reset();
        s_Shaders.reset();
        s_Window.reset();
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(s_Window) << "no offscreen GL ES 3.0 window";
        ASSERT_TRUE(s_Renderer);
    }
    Image Draw(Rect view) {
        s_Renderer->BeginFrame(s_Window->Layout().DrawableSize, view, 0);
        m_UI.DrawOverlay(*s_Renderer, {view.width, view.height});
        s_Renderer->EndFrame();
        return s_Renderer->CaptureView();
    }
    static bool Shows(const Image& image, Vec2 viewPoint, Color expected) {
        Color c = image.At(static_cast<int>(viewPoint.x), image.Height - 1 - static_cast<int>(viewPoint.y));
        return std::fabs(c.r - expected.r) < 0.05f && std::fabs(c.g - expected.g) < 0.05f &&
               std::fabs(c.b - expected.b) < 0.05f;
    }

    static std::unique_ptr<Window> s_Window;
    static std::unique_ptr<ShaderLibrary> s_Shaders;
    static std::unique_ptr<Renderer> s_Renderer;
};

std::unique_ptr<Window> RectMaskDrawingTest::s_Window;
std::unique_ptr<ShaderLibrary> RectMaskDrawingTest::s_Shaders;
std::unique_ptr<Renderer> RectMaskDrawingTest::s_Renderer;

TEST_F(RectMaskDrawingTest, TheCardIsDrawnOnlyWhereTheMasksLetItShow) {
    struct Case {
        const char* What;
        Rect View;  // in the drawable's pixels
    } views[] = {
        {"the whole window", {0, 0, Reference.x, Reference.y}},
        {"a letterboxed view off the drawable's corner", {40, 60, 190, 338}},
    };
    for (const Case& c : views) {
        const Vec2 screen{c.View.width, c.View.height};
        m_InnerMask->SetEnabled(true);
        Image both = Draw(c.View);
        for (const Probe& probe : BothMasks)
            EXPECT_TRUE(Shows(both, ScreenPoint(probe, screen), probe.OnCard ? Card : Backdrop))
                << c.What << ": " << probe.What;
        m_InnerMask->SetEnabled(false);
        Image outer = Draw(c.View);
        for (const Probe& probe : OuterMaskOnly)
            EXPECT_TRUE(Shows(outer, ScreenPoint(probe, screen), probe.OnCard ? Card : Backdrop))
                << c.What << ", the inner mask off: " << probe.What;
    }
}

}  // namespace
}  // namespace Engine::UITest
