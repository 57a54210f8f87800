// The fixture scene every drawing change is checked against: shapes and Chinese text where they must
// be, the background everywhere else, and the same pixels after a trip through a PNG file.
#include <filesystem>

#include "render/RenderContext.h"

namespace Engine::Testing {
namespace {

const Color Background{0.9f, 0.9f, 0.95f, 1};
const Color Red{0.9f, 0.15f, 0.15f, 1};
const Color Green{0.2f, 0.75f, 0.3f, 1};
const Color Ink{0.1f, 0.1f, 0.15f, 1};
const Color Yellow{1, 0.85f, 0.2f, 1};
const Color Blue{0.2f, 0.5f, 1, 1};
const Color Purple{0.6f, 0.3f, 0.8f, 1};
const char* Title = "第1关";
const Vec3 TitleAt{0, -1.5f, 0};
constexpr float TitleSize = 1;

// Painted in submission order, so the shadow has to come before the card that lies over it. World
// units map to view pixels as 135 + 50x and 240 + 50y: the red rectangle at (-2.2, 1), 2 units
// wide and high, covers columns 25 to 125 and rows 290 to 390. Moving a shape means moving the
// probes and row limits in the tests below.
void DrawFixture(Painter& p, Font& font) {
    Mat4 identity;
    p.DrawRect(identity, {-2.2f, 1, 2, 2}, ShapeStyle::Filled(Red));
    p.DrawCircle(identity, {1.3f, 2}, 0.9f, ShapeStyle::Filled(Green));
    TextStyle text;
    text.Size = TitleSize;
    text.Tint = Ink;
    p.DrawText(Mat4::TRS(TitleAt, {}, Vec3::One()), font, Title, text);
    // The cartoon look: a soft shadow under an outlined card, an outlined capsule and polygon, a line.
    p.DrawRoundedRect(identity, {-2.35f, -4.35f, 1.8f, 1.2f}, 0.3f,
                      ShapeStyle::Shadow({0, 0, 0, 0.35f}, 0.25f));
    p.DrawRoundedRect(identity, {-2.5f, -4.2f, 1.8f, 1.2f}, 0.3f, ShapeStyle::Outlined(Yellow, Ink, 0.08f));
    p.DrawCapsule(identity, {0.2f, -3.3f}, {1.2f, -3.3f}, 0.3f, ShapeStyle::Outlined(Blue, Ink, 0.06f));
    const Vec2 triangle[] = {{1.6f, -4.4f}, {2.5f, -4.4f}, {2.05f, -3.6f}};
    p.DrawPolygon(identity, triangle, ShapeStyle::Outlined(Purple, Ink, 0.06f));
    const Vec2 zigzag[] = {{-0.5f, -2.9f}, {0, -2.5f}, {0.5f, -2.9f}, {1, -2.5f}, {1.5f, -2.9f}};
    p.DrawPolyline(identity, zigzag, 0.08f, {1, 0.5f, 0.1f, 1}, false);
}

// Background sums to 2.75 and Ink to 0.35, so an edge pixel counts once ink covers about 65% of
// it. Red sums to about 1.2, right at the limit, so the counted rows must stay clear of the
// rectangle.
bool IsInk(Color c) {
    return c.r + c.g + c.b < 1.2f;
}

// Both ranges are half open and y counts up from the bottom, while image rows count down from the
// top, hence the flip.
int InkPixels(const Image& image, int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += IsInk(image.At(x, image.Height - 1 - y));
    return count;
}

class FixtureSceneTest : public RenderTest {
protected:
    Image Draw() {
        return DrawFrame([](Painter& p) { DrawFixture(p, *s_Font); }, Background);
    }
};

TEST_F(FixtureSceneTest, ShapesCoverTheirOwnPixelsAndLeaveTheBackgroundElsewhere) {
    Image image = Draw();
    struct Probe {
        const char* What;
        int X, Y;  // view pixels from the lower-left; 50 pixels a unit, origin at (135, 240)
        Color Expected;
    } probes[] = {
        {"rectangle", 75, 340, Red},
        {"circle", 200, 340, Green},
        {"card", 55, 60, Yellow},
        {"capsule", 170, 75, Blue},
        {"polygon", 237, 35, Purple},
        {"sky above", 135, 450, Background},
        {"between", 135, 240, Background},
        {"lower left", 3, 3, Background},
        {"right of circle", 262, 340, Background},
        {"inside the rectangle's corner", 27, 292, Red},
    };
    // The corner probe (27, 292) lies two pixels inside the rectangle's corner at (25, 290), so a
    // small shift or a wrong scale shows up there first.
    for (const Probe& probe : probes)
        EXPECT_TRUE(ColorNear(PixelAt(image, probe.X, probe.Y), probe.Expected)) << probe.What;
}

TEST_F(FixtureSceneTest, EdgesAreAntialiasedOverAboutAPixel) {
    Image image = Draw();
    // Around the circle (centre (200, 340), radius 45) the edge blends green into the sky: blended pixels
    // line the whole rim, about one deep; none would mean jagged edges, many a blurred shape.
    int blended = 0;
    // The box leaves five pixels around the circle, which spans 155 to 245 and 295 to 385, and
    // stays clear of the rectangle ending at column 125.
    for (int y = 290; y <= 390; ++y)
        for (int x = 150; x <= 250; ++x) {
            Color c = PixelAt(image, x, y);
            // Green must have pulled g below 0.88 while r is still above 0.25, which picks pixels
            // covered from about 13% to 93%.
            blended += c.g < Background.g - 0.02f && c.r > Green.r + 0.05f;
        }
    // The rim is about 283 pixels long, so the accepted count runs from 142 to 565.
    constexpr float rim = 2 * 3.14159f * 45;
    EXPECT_GT(blended, rim * 0.5f);
    EXPECT_LT(blended, rim * 2.0f);
}

TEST_F(FixtureSceneTest, ChineseTitleRendersEveryGlyphInItsBox) {
    for (char32_t code : {U'第', U'1', U'关'}) EXPECT_TRUE(s_Font->Provides(code)) << static_cast<int>(code);
    Image image = Draw();
    // The measured size is in the font's own units; dividing by its height and multiplying by
    // TitleSize gives world units, and 50 turns those into pixels.
    Vec2 size = TextLayout::Measure(*s_Font, Title) * (TitleSize / s_Font->Height()) * 50;
    int left = static_cast<int>(135 - size.x / 2), right = static_cast<int>(135 + size.x / 2);
    int bottom = static_cast<int>(240 + TitleAt.y * 50 - size.y / 2),
        top = static_cast<int>(240 + TitleAt.y * 50 + size.y / 2);
    // One slice for each of the three characters; the division rounds down, so up to two columns
    // at the right go uncounted.
    int third = (right - left) / 3;
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(InkPixels(image, left + i * third, left + (i + 1) * third, bottom, top), 40)
            << "glyph " << i;
    EXPECT_EQ(InkPixels(image, 0, left - 3, bottom, top), 0) << "ink left of the title";
    EXPECT_EQ(InkPixels(image, right + 3, ViewWidth, bottom, top), 0) << "ink right of the title";
    // Row 280 stops short of the red rectangle, which begins at row 290.
    EXPECT_EQ(InkPixels(image, 0, ViewWidth, top + 3, 280), 0) << "ink above the title";
}

TEST_F(FixtureSceneTest, ScreenshotKeepsThePixelsThroughAPngFile) {
    Image image = Draw();
    std::string path = ::testing::TempDir() + "render-fixture.png";
    ASSERT_TRUE(s_Renderer->SaveScreenshot(path));
    std::optional<Image> loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width, ViewWidth);
    EXPECT_EQ(loaded->Height, ViewHeight);
    // PNG is lossless, so the pixels must match exactly, without a tolerance.
    EXPECT_EQ(loaded->Pixels, image.Pixels);
}

TEST_F(FixtureSceneTest, ScreenshotToAnUnwritablePlaceFails) {
    // A frame is drawn first so that the failure comes from the path and not from having nothing
    // to save.
    Draw();
    EXPECT_FALSE(s_Renderer->SaveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace Engine::Testing
