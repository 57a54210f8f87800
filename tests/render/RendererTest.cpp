// The renderer on the GPU: what ends up on top, how many draw calls a busy frame costs, materials whose
// floats reach their shaders, pictures that keep their way up, full-screen passes, and clips.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <optional>

#include "engine/render/ShaderProperty.h"
#include "render/RenderContext.h"

namespace Engine::Testing {
namespace {

const Color Sky{0.9f, 0.9f, 0.95f, 1};
const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Green{0, 1, 0, 1};

// A picture split in four colours: red top-left, green top-right, blue bottom-left, white bottom-right.
std::shared_ptr<Texture> Quadrants() {
    // Image row 0 is the top row, so y below 4 is the upper half.
    Image image = Image::Blank(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.Set(x, y, y < 4 ? (x < 4 ? Red : Color{0, 1, 0, 1}) : (x < 4 ? Blue : Color::White()));
    return Texture::FromImage(image, false);
}

class RendererTest : public RenderTest {
protected:
    // Starts a frame and draws the sky with its upper half red into `target`.
    void DrawUpperHalfRed(RenderTexture& target) {
        // The frame is left open on return: the caller adds its own pass to the view and must call
        // EndFrame. The rectangle runs past the view's edges at 2.7 and 4.8 units, so the rows
        // from 240 up are red from side to side.
        const ViewLayout& layout = s_Window->Layout();
        s_Renderer->BeginFrame(layout.DrawableSize, layout.View, 0);
        s_Renderer->BeginCamera(Camera(Sky), &target);
        s_Renderer->Draw().DrawRect({}, {-3, 0, 6, 5}, ShapeStyle::Filled(Red));
        s_Renderer->EndCamera();
    }
};

TEST_F(RendererTest, WhatDrawsOnTop) {
    struct Case {
        const char* What;
        DrawOrder First, Second;  // red is submitted first, blue second, over the same pixels
        Color Top;
    } cases[] = {
        {"same order and depth: the later", {0, 0}, {0, 0}, Blue},
        {"higher sorting order wins over submission", {1, 0}, {0, 0}, Red},
        {"sorting order wins over depth", {1, 5}, {0, -5}, Red},
        {"nearer (smaller z) on top", {0, -1}, {0, 1}, Red},
        {"farther first even when submitted later", {0, 2}, {0, 3}, Red},
    };
    // Each case gets a frame of its own. Both squares cover the same 100 x 100 pixels around the
    // middle, so the centre pixel shows which was painted last.
    for (const Case& c : cases) {
        Image image = DrawFrame([&](Painter& p) {
            p.DrawRect({}, {-1, -1, 2, 2}, ShapeStyle::Filled(Red), c.First);
            p.DrawRect({}, {-1, -1, 2, 2}, ShapeStyle::Filled(Blue), c.Second);
        });
        EXPECT_TRUE(ColorNear(PixelAt(image, 135, 240), c.Top)) << c.What;
    }
}

TEST_F(RendererTest, TwoThousandSpritesAndFiftyTextsCostFewDrawCalls) {
    std::shared_ptr<Texture> picture = Quadrants();
    Sprite sprite{picture, {}, {0.5f, 0.5f}, 100, {}};
    TextStyle text;
    text.Size = 0.3f;
    DrawFrame([&](Painter& p) {
        for (int i = 0; i < 2000; ++i) {
            // A grid of 50 columns and 40 rows: sprite 1999 lands at (2.4, 3.8), so the centres
            // stay inside the view.
            Vec3 at{static_cast<float>(i % 50) * 0.1f - 2.5f, static_cast<float>(i / 50) * 0.2f - 4, 0};
            // The sorting order cycles through 3 values and the depth through 7, so neighbours in
            // submission order land in different places of the sorted list. Batching has to
            // survive that sorting.
            p.DrawSprite(Mat4::TRS(at, Quat::FromZ(static_cast<float>(i)), Vec3::One()), sprite,
                         Color::White(), {i % 3, static_cast<float>(i % 7)});
        }
        for (int i = 0; i < 50; ++i)
            p.DrawText(Mat4::TRS({0, static_cast<float>(i) * 0.15f - 3.5f, 0}, {}, Vec3::One()), *s_Font,
                       "第1关 Level", text, {i % 3, 0});
    });
    const RenderStats& stats = s_Renderer->FrameStats();
    // Sprites and text use different textures and are interleaved by order, yet the whole frame
    // may take two draw calls at most.
    EXPECT_LE(stats.DrawCalls, 2);
    // Eight is the number of visible characters in the string, the space left out, so at least
    // 2400 items must have been counted.
    EXPECT_GE(stats.Items, 2000 + 50 * 8);
}

TEST_F(RendererTest, MaterialFloatsReachTheShader) {
    std::shared_ptr<Material> dissolve = s_Shaders->CreateMaterial("Custom/Dissolve");
    ASSERT_TRUE(dissolve);
    static const int Clip = ShaderProperty::Id("_Clip");
    EXPECT_TRUE(dissolve->HasProperty(Clip));
    // Read before the loop sets the value, while the material still holds the default.
    EXPECT_FLOAT_EQ(dissolve->GetFloat(Clip), 0) << "the shader's default";
    for (float clip : {0.0f, 1.0f}) {
        // The same material is changed between frames, so the second frame must pick up the new
        // value and not the one first drawn with.
        dissolve->SetFloat(Clip, clip);
        Image image = DrawFrame(
            [&](Painter& p) {
                p.DrawRect({}, {-2, -2, 4, 4}, ShapeStyle::Filled(Red), {}, dissolve.get());
            },
            Sky);
        int red = 0;
        // The square covers columns 35 to 235 and rows 140 to 340. Sampling starts 20 pixels
        // inside it and takes every fourth pixel, which makes 40 x 40 samples clear of the edges.
        for (int y = 160; y < 320; y += 4)
            for (int x = 55; x < 215; x += 4) red += ColorNear(PixelAt(image, x, y), Red, 0.05f);
        if (clip == 0)
            EXPECT_EQ(red, 40 * 40) << "nothing dissolved";
        else
            EXPECT_EQ(red, 0) << "all dissolved";
    }
}

TEST_F(RendererTest, SpritesKeepTheirWayUpAndSlicedSpritesKeepTheirCorners) {
    std::shared_ptr<Texture> picture = Quadrants();
    Sprite sprite{picture, {}, {0.5f, 0.5f}, 2, {4, 4, 4, 4}};  // 8 texels at 2 a unit: 4 units wide
    struct Probe {
        int X, Y;
        Color Expected;
    };
    // At 4 units the sprite covers 200 x 200 pixels from (35, 140). Each probe lies 25 pixels in
    // from a corner, far from the seams where the colours meet.
    Image plain = DrawFrame([&](Painter& p) { p.DrawSprite({}, sprite); });
    for (Probe probe : {Probe{60, 315, Red}, Probe{210, 315, {0, 1, 0, 1}}, Probe{60, 165, Blue},
                        Probe{210, 165, Color::White()}})
        EXPECT_TRUE(ColorNear(PixelAt(plain, probe.X, probe.Y), probe.Expected, 0.05f))
            << probe.X << "," << probe.Y;

    // Borders of 4 texels are 2 units; stretched to 5 x 8 units each corner keeps its 2 x 2 units.
    Image sliced = DrawFrame([&](Painter& p) { p.DrawSlicedSprite({}, sprite, {5, 8}); });
    for (Probe probe : {Probe{20, 430, Red}, Probe{250, 430, {0, 1, 0, 1}}, Probe{20, 50, Blue},
                        Probe{250, 50, Color::White()}})
        EXPECT_TRUE(ColorNear(PixelAt(sliced, probe.X, probe.Y), probe.Expected, 0.05f))
            << probe.X << "," << probe.Y;
}

TEST_F(RendererTest, PngSpritesLoadFromFile) {
    Image image = Image::Blank(2, 2, Red);
    image.Set(1, 1, {0, 0, 1, 0.5f});
    std::string path = ::testing::TempDir() + "sprite.png";
    ASSERT_TRUE(image.SavePng(path));
    std::shared_ptr<Texture> texture = Texture::Load(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    // A file that is not there gives an empty result the caller can test for.
    EXPECT_FALSE(Texture::Load(::testing::TempDir() + "missing.png"));
}

TEST_F(RendererTest, FullScreenPassCopiesARenderTextureUprightThroughAMaterial) {
    auto target = RenderTexture::Create(ViewWidth, ViewHeight);
    ASSERT_TRUE(target);
    DrawUpperHalfRed(*target);
    // A null target means the view itself. Rows 400 and 80 lie equally far from the middle, so a
    // picture copied upside down would swap the two colours probed below.
    s_Renderer->Blit(target->ColorTexture(), nullptr, s_Renderer->CopyMaterial());
    s_Renderer->EndFrame();
    Image image = s_Renderer->CaptureView();
    EXPECT_TRUE(ColorNear(PixelAt(image, 135, 400), Red));
    EXPECT_TRUE(ColorNear(PixelAt(image, 135, 80), Sky));
    // The camera pass into the texture and the copy to the view, with one draw call each.
    EXPECT_EQ(s_Renderer->FrameStats().Passes, 2);
    EXPECT_EQ(s_Renderer->FrameStats().DrawCalls, 2);
}

TEST_F(RendererTest, RenderTexturesDrawnAsSpritesStayUpright) {
    auto target = RenderTexture::Create(ViewWidth, ViewHeight);
    ASSERT_TRUE(target);
    DrawUpperHalfRed(*target);
    // Blue appears nowhere in the picture, so a sprite that is missing or too small would show up
    // as blue at the probes.
    s_Renderer->BeginCamera(Camera(Blue));
    Sprite picture{
        target->SharedColorTexture(), {}, {0.5f, 0.5f}, 50, {}};  // 50 texels a unit: the full view
    s_Renderer->Draw().DrawSprite({}, picture);
    s_Renderer->EndCamera();
    s_Renderer->EndFrame();
    Image image = s_Renderer->CaptureView();
    EXPECT_TRUE(ColorNear(PixelAt(image, 135, 400), Red));
    EXPECT_TRUE(ColorNear(PixelAt(image, 135, 80), Sky));
}

TEST_F(RendererTest, DrawingOutsideTheRulesIsReportedAndStillDrawn) {
    const ViewLayout& layout = s_Window->Layout();
    s_Renderer->BeginFrame(layout.DrawableSize, layout.View, 0);
    s_Renderer->BeginCamera(Camera(Sky));
    s_Renderer->Draw().DrawRect({}, {-1, -1, 2, 2}, ShapeStyle::Filled(Red));
    s_Renderer->Blit(*Quadrants(), nullptr, s_Renderer->CopyMaterial());  // refused: inside a camera pass
    s_Renderer->EndFrame();                                               // closes the pass and draws it
    EXPECT_TRUE(ColorNear(PixelAt(s_Renderer->CaptureView(), 135, 240), Red));
    // The rectangle alone; the refused copy adds no draw call.
    EXPECT_EQ(s_Renderer->FrameStats().DrawCalls, 1);
}

// A pixel of the window's drawable, wherever the view lies in it.
Color DrawablePixel(int x, int y) {
    // Coordinates are those of the drawable, counted from its lower-left corner, whereas a
    // captured image starts at the view's corner.
    std::uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

TEST_F(RendererTest, AClipCutsDrawingToItsPixelsOfALetterboxedView) {
    // A view off the drawable's corner, as a letterbox leaves it; the bars around it stay black.
    const Rect view{30, 40, 200, 400};
    struct Probe {
        int X, Y;  // view pixels
        bool Red;
    };
    // A clip's edges are rounded one by one, not its size. In the second case x runs from 20.4 to
    // 30.6, which rounds to 20 and 31, so columns 20 to 30 are drawn: 11 columns for a width of
    // 10.2. Likewise y from 30.6 to 40.6 gives rows 31 to 40.
    struct Case {
        const char* What;
        Rect Clip;  // view pixels
        std::vector<Probe> Probes;
    } cases[] = {
        {"inside the view",
         {50, 100, 60, 80},
         {{50, 100, true},
          {109, 179, true},
          {49, 140, false},
          {110, 140, false},
          {80, 99, false},
          {80, 180, false}}},
        {"edges between pixels round to the nearest",
         {20.4f, 30.6f, 10.2f, 10},
         {{20, 31, true},
          {30, 40, true},
          {19, 35, false},
          {31, 35, false},
          {25, 30, false},
          {25, 41, false}}},
        {"reaching past the view's corner",
         {-50, -50, 100, 100},
         {{0, 0, true}, {49, 49, true}, {50, 20, false}}},
    };
    for (const Case& c : cases) {
        // The smaller view replaces the window's own layout while the drawable keeps its size,
        // which leaves bars around columns 30 to 229 and rows 40 to 439.
        s_Renderer->BeginFrame(s_Window->Layout().DrawableSize, view, 0);
        s_Renderer->BeginCamera(Camera(Sky));
        s_Renderer->Draw().SetClip(c.Clip);
        // Larger than the view on every side, so whatever is not red was cut by the clip.
        s_Renderer->Draw().DrawRect({}, {-10, -10, 20, 20}, ShapeStyle::Filled(Red));
        s_Renderer->EndCamera();
        s_Renderer->EndFrame();
        Image image = s_Renderer->CaptureView();
        for (const Probe& p : c.Probes)
            EXPECT_TRUE(ColorNear(PixelAt(image, p.X, p.Y), p.Red ? Red : Sky))
                << c.What << " at " << p.X << "," << p.Y;
        // The bars lie outside the captured view, so they are read straight from the drawable.
        EXPECT_TRUE(ColorNear(DrawablePixel(10, 50), Color::Black()))
            << c.What << ": the bar left of the view";
        EXPECT_TRUE(ColorNear(DrawablePixel(40, 20), Color::Black())) << c.What << ": the bar below the view";
    }
}

TEST_F(RendererTest, EachClipIsADrawCallOfItsOwnAndTheNextPassDrawsUncut) {
    const ViewLayout& layout = s_Window->Layout();
    s_Renderer->BeginFrame(layout.DrawableSize, layout.View, 0);
    s_Renderer->BeginCamera(Camera(Sky));
    Painter& p = s_Renderer->Draw();
    // The two clips split the view at column 135 without a gap or an overlap.
    p.SetClip(Rect{0, 0, 135, 480});
    p.DrawRect({}, {-10, -10, 20, 20}, ShapeStyle::Filled(Red));
    p.SetClip(Rect{135, 0, 135, 480});
    p.DrawRect({}, {-10, -10, 20, 20}, ShapeStyle::Filled(Blue));
    s_Renderer->EndCamera();
    OrthoCamera over = Camera(Sky);
    // Without this the second pass would wipe the red and blue halves with its background.
    over.ClearBackground = false;
    s_Renderer->BeginCamera(over);
    // The band covers rows 190 to 290 over the full width. Had the last clip carried over, column
    // 60 would still be red there.
    s_Renderer->Draw().DrawRect({}, {-4, -1, 8, 2}, ShapeStyle::Filled(Green));  // across both halves
    s_Renderer->EndCamera();
    s_Renderer->EndFrame();
    Image image = s_Renderer->CaptureView();
    EXPECT_TRUE(ColorNear(PixelAt(image, 60, 400), Red));
    EXPECT_TRUE(ColorNear(PixelAt(image, 210, 400), Blue));
    EXPECT_TRUE(ColorNear(PixelAt(image, 60, 240), Green));
    EXPECT_TRUE(ColorNear(PixelAt(image, 210, 240), Green));
    // One for each clip of the first pass and one for the second pass.
    EXPECT_EQ(s_Renderer->FrameStats().DrawCalls, 3);
}

}  // namespace
}  // namespace Engine::Testing
