// One offscreen window, GL context, shader library, renderer and font shared by the drawing tests, and
// helpers to draw a frame with one camera and read its pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine::Testing {

class RenderTest : public ::testing::Test {
public:
    static constexpr int ViewWidth = 270;
    static constexpr int ViewHeight = 480;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    // One frame of one camera (half height 4.8: 50 pixels a world unit, origin in the middle of the view).
    Image DrawFrame(const std::function<void(Painter&)>& draw, Color background = {0.9f, 0.9f, 0.95f, 1});
    // The view pixel at x from the left, y from the bottom.
    static Color PixelAt(const Image& image, int x, int y) { return image.At(x, image.Height - 1 - y); }
    static OrthoCamera Camera(Color background);

    static std::unique_ptr<Window> s_Window;
    static std::unique_ptr<ShaderLibrary> s_Shaders;
    static std::unique_ptr<Renderer> s_Renderer;
    static std::unique_ptr<Font> s_Font;
};

// Colours compared channel by channel, within a tolerance for blending and rounding.
::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.03f);

}  // namespace Engine::Testing
