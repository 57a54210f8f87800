// The physics debug drawing painted over the world cameras, only while switched on.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/scene/PhysicsDebugLayer.h"
#include "render_scene/SceneRenderTest.h"

namespace Engine::Testing {
namespace {

class PhysicsDebugLayerTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that method alone, so without this check
        // the next line would use a world that may not exist.
        if (HasFatalFailure()) return;
        m_Physics = std::make_unique<PhysicsWorld>(*m_World);
    }
    void TearDown() override {
        m_World->Clear();  // the colliders go before their physics world
        m_Physics.reset();
        SceneRenderTest::TearDown();
    }

    std::unique_ptr<PhysicsWorld> m_Physics;
};

TEST_F(PhysicsDebugLayerTest, ShapesAreOutlinedOnTopWhileTheDrawingIsOn) {
    AddCamera();
    // The square reaches 1.5 units from the origin and so lies under both sampled points. Its high
    // order shows that the outlines come after the scene's renderers.
    AddSquare({0, 0, 0}, 3, Red, 1000);
    SceneObject& wall = m_World->CreateObject("Wall");
    // The box's edges are at x = -1 and 1, so (1, 0) is on the outline and (0, 0) well inside it.
    // Without a RigidBody it takes the static colour.
    wall.AddComponent<BoxCollider>().SetSize({2, 2});
    m_World->FixedStep();
    PhysicsDebugDraw drawing(*m_Physics);
    PhysicsDebugLayer layer(*m_System, drawing);

    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {1, 0}), Red));
    drawing.SetEnabled(true);
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1, 0}), drawing.Colors().Static, 0.05f));
    // The middle stays red because the shape is outlined, not filled.
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Red));
    drawing.SetEnabled(false);
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {1, 0}), Red));
}

}  // namespace
}  // namespace Engine::Testing
