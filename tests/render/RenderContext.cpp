/*
 * Opens one window per test suite, builds the shaders, renderer and font on it, and hands tests a
 * captured image of each frame they draw. The objects are static, so the tests of a suite share
 * them and whatever state they leave behind. SetUp runs before each test and stops it when
 * creation failed, so test bodies can use the pointers unchecked.
 */
#include "render/RenderContext.h"

#include <cmath>

namespace Engine::Testing {

std::unique_ptr<Window> RenderTest::s_Window;
std::unique_ptr<ShaderLibrary> RenderTest::s_Shaders;
std::unique_ptr<Renderer> RenderTest::s_Renderer;
std::unique_ptr<Font> RenderTest::s_Font;

void RenderTest::SetUpTestSuite() {
    if (s_Window) return;
    s_Window = Window::Open(WindowSettings::Exact(ViewWidth, ViewHeight));
    // The other pointers stay null here; SetUp then reports the missing window for each test.
    if (!s_Window) return;
    s_Shaders = std::make_unique<ShaderLibrary>();
    s_Shaders->LoadFolder(PINFALL_SOURCE_ASSET_DIR "/GameMain/Shaders");
    s_Renderer = Renderer::Create(*s_Shaders);
    s_Font = Font::LoadDefault(PINFALL_SOURCE_ASSET_DIR, 48);
}

void RenderTest::TearDownTestSuite() {
    // Reverse order of creation: the renderer was built on the shader library, and the window goes
    // last.
    s_Font.reset();
    s_Renderer.reset();
    s_Shaders.reset();
    s_Window.reset();
}

void RenderTest::SetUp() {
    ASSERT_TRUE(s_Window) << "no offscreen GL ES 3.0 window";
    ASSERT_TRUE(s_Renderer);
    ASSERT_TRUE(s_Font);
    ASSERT_EQ(s_Window->Layout().View.width, ViewWidth);
    ASSERT_EQ(s_Window->Layout().View.height, ViewHeight);
}

OrthoCamera RenderTest::Camera(Color background) {
    OrthoCamera camera;
    // Half of 480 pixels over 4.8 units gives 50 pixels a unit, so x reaches 2.7 units either
    // side.
    camera.OrthographicSize = 4.8f;
    camera.Background = background;
    return camera;
}

Image RenderTest::DrawFrame(const std::function<void(Painter&)>& draw, Color background) {
    const ViewLayout& layout = s_Window->Layout();
    s_Renderer->BeginFrame(layout.DrawableSize, layout.View, 0);
    s_Renderer->BeginCamera(Camera(background));
    draw(s_Renderer->Draw());
    s_Renderer->EndCamera();
    s_Renderer->EndFrame();
    // Captured after EndFrame, once the frame is drawn.
    return s_Renderer->CaptureView();
}

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
    bool near =
        std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << ") is not near (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

}  // namespace Engine::Testing
