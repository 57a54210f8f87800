/*
 * Gives each drawing test its own World and RenderSystem on the shared window and renderer, and
 * turns world points into pixels. SetUp builds the World before the system that refers to it, and
 * attaches that system before it sets the layout. Draw renders one frame and returns it as an
 * Image, from which PixelAtWorld reads.
 */
#include "render_scene/SceneRenderTest.h"

#include <cmath>

namespace Engine::Testing {

void SceneRenderTest::SetUpTestSuite() {
    RenderTest::SetUpTestSuite();
    if (s_Shaders && !s_Shaders->Find("Test/Invert")) s_Shaders->LoadFolder(PINFALL_TEST_DIR "/Shaders");
}

void SceneRenderTest::SetUp() {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    m_World = std::make_unique<World>();
    m_System = std::make_unique<RenderSystem>(*m_World);
    m_System->Assets().SetAssetRoot(PINFALL_SOURCE_ASSET_DIR);
    m_System->Attach(*s_Renderer, *s_Shaders);
    m_System->SetLayout(s_Window->Layout());
}

void SceneRenderTest::TearDown() {
    // SetUp may have stopped before the World was made. The objects go while the system still
    // stands, and the system goes before the World it was built on.
    if (m_World) m_World->Clear();
    m_System.reset();
    m_World.reset();
}

Engine::Camera& SceneRenderTest::AddCamera(Vec3 position, Color background) {
    SceneObject& object = m_World->CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<Engine::Camera>();
    // Half the view's height in world units: 480 / 50 / 2 = 4.8.
    camera.SetOrthographicSize(static_cast<float>(ViewHeight) / PixelsPerUnit / 2);
    camera.SetBackground(background);
    return camera;
}

ShapeRenderer& SceneRenderTest::AddSquare(Vec3 position, float size, Color fill, int order,
                                          Transform* parent) {
    SceneObject& object = m_World->CreateObject("Square", parent);
    object.GetTransform().SetPosition(position);
    ShapeRenderer& shape = object.AddComponent<ShapeRenderer>();
    shape.SetSize({size, size});
    shape.SetStyle(ShapeStyle::Filled(fill));
    shape.SetSortingOrder(order);
    return shape;
}

Image SceneRenderTest::Draw() {
    m_System->DrawFrame(0);
    return s_Renderer->CaptureView();
}

Color SceneRenderTest::PixelAtWorld(const Image& image, Vec2 world) {
    return PixelAt(image, static_cast<int>(std::floor(ViewWidth / 2.0f + world.x * PixelsPerUnit)),
                   static_cast<int>(std::floor(ViewHeight / 2.0f + world.y * PixelsPerUnit)));
}

}  // namespace Engine::Testing
