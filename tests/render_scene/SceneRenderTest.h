// The drawing tests' shared window and renderer, and for each test a fresh World with a RenderSystem
// attached, with helpers to put cameras and shapes in it and to read its pixels.
#pragma once

#include <memory>

#include "engine/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "render/RenderContext.h"

namespace Engine::Testing {

class SceneRenderTest : public RenderTest {
public:
    static constexpr float PixelsPerUnit = 50;  // a camera of half height 4.8 over 480 pixels
    static constexpr Color Background{0.9f, 0.9f, 0.95f, 1};
    static constexpr Color Red{1, 0, 0, 1};
    static constexpr Color Blue{0, 0, 1, 1};
    static constexpr Color Green{0, 1, 0, 1};

    // Also loads the tests' own shaders ("Test/Invert").
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    Engine::Camera& AddCamera(Vec3 position = {}, Color background = Background);
    // A filled square of `size` centred at `position`.
    ShapeRenderer& AddSquare(Vec3 position, float size, Color fill, int order = 0,
                             Transform* parent = nullptr);
    // A frame drawn through the RenderSystem, read back.
    Image Draw();
    // The pixel at a world point seen by a camera at the origin.
    static Color PixelAtWorld(const Image& image, Vec2 world);

    std::unique_ptr<World> m_World;
    std::unique_ptr<RenderSystem> m_System;
};

}  // namespace Engine::Testing
