// The fluid look end to end on the shipped shaders: molecules on a buffer layer splat soft blobs into the
// camera's side texture, and the water pass turns them into one surface where blobs overlap enough.
#include <gtest/gtest.h>

#include "engine/render/ShaderProperty.h"
#include "render_scene/SceneRenderTest.h"

namespace Engine::Testing {
namespace {

constexpr int FluidLayer = 9;

class FluidPassTest : public SceneRenderTest {
protected:
    Engine::Camera& FluidCamera() {
        Engine::Camera& camera = AddCamera();
        camera.SetLayerBuffer({1u << FluidLayer, 0.5f, ShaderProperty::Id("_FluidTex")});
        camera.AddPassShader("Custom/Fluid");
        return camera;
    }
    // A water molecule's blob, as the water template draws it.
    void Water(Vec2 at) {
        SceneObject& object = m_World->CreateObject("Water");
        object.SetLayer(FluidLayer);
        object.GetTransform().SetPosition(Vec3(at, 0));
        auto& blob = object.AddComponent<ShapeRenderer>();
        blob.SetKind(ShapeKind::Circle);
        blob.SetRadius(0.3f);
        blob.SetStyle(ShapeStyle::Filled({0, 1, 0, 0.7f}));
        blob.SetMaterialName("Custom/FluidSplat");
    }
};

TEST_F(FluidPassTest, MoleculesCloserThanTheirBlobRadiusDrawAsOneSurface) {
    struct Case {
        const char* Name;
        float Apart;
        bool Joined;
    };
    const Case cases[] = {{"closer than a blob radius", 0.25f, true}, {"far apart", 1.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_World->Clear();
        FluidCamera();
        Water({-c.Apart / 2, 0});
        Water({c.Apart / 2, 0});
        const Image image = Draw();
        EXPECT_FALSE(ColorNear(PixelAtWorld(image, {-c.Apart / 2, 0}), Background, 0.1f)) << "a molecule shows";
        EXPECT_EQ(!ColorNear(PixelAtWorld(image, {0, 0}), Background, 0.1f), c.Joined) << "between them";
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 1.5f}), Background)) << "no water far away";
    }
}

TEST_F(FluidPassTest, WithoutPassesTheBufferLayerIsNotDrawnAtAll) {
    Engine::Camera& camera = AddCamera();
    camera.SetLayerBuffer({1u << FluidLayer, 0.5f, ShaderProperty::Id("_FluidTex")});
    Water({0, 0});
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Background));
}

}  // namespace
}  // namespace Engine::Testing
