// What the RenderSystem draws, in what order, through which cameras and passes, and at which poses.
#include <gtest/gtest.h>

#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/RendererComponent.h"
#include "render_scene/SceneRenderTest.h"

namespace Engine::Testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RenderSystemTest : public SceneRenderTest {};

// A smaller z is nearer to the camera. OnTop is the colour expected at the origin, where the
// squares overlap.
struct OverlapCase {
    const char* Name;
    int RedOrder;
    float RedZ;
    int BlueOrder;
    float BlueZ;
    Color OnTop;
};

// Red and blue squares overlap around the origin; the pixel there shows which drew last.
TEST_F(RenderSystemTest, HigherSortingOrderThenNearerDepthDrawsOnTop) {
    const OverlapCase cases[] = {
        {"higher order wins", 1, 0, 0, 0, Red},
        {"higher order wins over a nearer depth", 0, -1, 1, 1, Blue},
        {"equal orders: the nearer depth wins", 0, 1, 0, -1, Blue},
        {"equal orders: the nearer depth wins either way", 0, -2, 0, 0.5f, Red},
    };
    AddCamera();
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Red covers x from -1.5 to 0.5 and blue from -0.5 to 1.5, so they share the middle while
        // -1.2 and 1.2 each lie in one alone. Red is always made first, so the cases it wins can't
        // be explained by later objects drawing on top.
        ShapeRenderer& red = AddSquare({-0.5f, 0, c.RedZ}, 2, Red, c.RedOrder);
        ShapeRenderer& blue = AddSquare({0.5f, 0, c.BlueZ}, 2, Blue, c.BlueOrder);
        Image image = Draw();
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), c.OnTop));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1.2f, 0}), Red));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1.2f, 0}), Blue));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 2}), Background));
        red.Owner().Destroy();
        blue.Owner().Destroy();
        // The squares must be gone before the next case adds its own at the same places.
        m_World->LateUpdateAndSweep();
    }
}

TEST_F(RenderSystemTest, OnlyVisibleRenderersOnActiveObjectsSeenByTheCameraAreDrawn) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Hide)(ShapeRenderer&);
    };
    const Case cases[] = {
        {"invisible", [](ShapeRenderer& r) { r.SetVisible(false); }},
        {"disabled", [](ShapeRenderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](ShapeRenderer& r) { r.Owner().SetActive(false); }},
        {"parent inactive", [](ShapeRenderer& r) { r.Owner().Parent()->SetActive(false); }},
        {"layer the camera does not see", [](ShapeRenderer& r) { r.Owner().SetLayer(3); }},
    };
    Engine::Camera& camera = AddCamera();
    // The mask has one bit for each layer; clearing bit 3 leaves every other layer visible,
    // including the one the square starts on.
    camera.SetCullingMask(~(1u << 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& parent = m_World->CreateObject("Parent");
        ShapeRenderer& square = AddSquare({0, 0, 0}, 2, Red, 0, &parent.GetTransform());
        // Seeing the square first proves that the later background is due to Hide and not to a
        // square that was never drawn.
        EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Red));
        c.Hide(square);
        EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Background));
        // Each case gets a new parent and square, so a switch thrown in one case can't hide the
        // square in the next.
        parent.Destroy();
        m_World->LateUpdateAndSweep();
    }
}

TEST_F(RenderSystemTest, RenderersMadeBeforeTheSystemAreListedAndSwitchingOnAgainDrawsThemAgain) {
    m_World->Clear();
    // The fixture's own system is dropped first, so the camera and square below are made with none
    // around. The new system has to find them when it is constructed, not hear of them as they are
    // added.
    m_System.reset();
    AddCamera();
    ShapeRenderer& square = AddSquare({0, 0, 0}, 2, Green);
    m_System = std::make_unique<RenderSystem>(*m_World);
    // A system made by hand starts without a renderer or a view size, so both are supplied before
    // anything is drawn.
    m_System->Attach(*s_Renderer, *s_Shaders);
    m_System->SetLayout(s_Window->Layout());
    EXPECT_EQ(m_System->RendererCount(), 1);
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Green));
    square.Owner().SetActive(false);
    // The count covers renderers that are switched on, so an inactive object leaves the list and
    // comes back when it is activated.
    EXPECT_EQ(m_System->RendererCount(), 0);
    square.Owner().SetActive(true);
    EXPECT_EQ(m_System->RendererCount(), 1);
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Green));
}

TEST_F(RenderSystemTest, TintAndAlphaMultiplyTheShape) {
    AddCamera({}, Color::White());
    ShapeRenderer& square = AddSquare({0, 0, 0}, 2, {1, 1, 0, 1});
    // Channels multiply: yellow (1, 1, 0) times magenta (1, 0, 1) leaves red (1, 0, 0).
    square.SetColor({1, 0, 1, 1});
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Red));
    square.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(square.GetAlpha(), 0.5f);
    // Half red over the white background: red stays 0.5 + 0.5 = 1, while green and blue become 0 +
    // 0.5 = 0.5.
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), {1, 0.5f, 0.5f, 1}));
}

TEST_F(RenderSystemTest, AMaterialFloatOnOneRendererLeavesTheOthersSharingItAlone) {
    AddCamera();
    ShapeRenderer& left = AddSquare({-1.5f, 0, 0}, 2, Red);
    ShapeRenderer& right = AddSquare({1.5f, 0, 0}, 2, Blue);
    left.SetMaterialName("Custom/Dissolve");
    right.SetMaterialName("Custom/Dissolve");
    Image before = Draw();
    ASSERT_TRUE(left.GetSharedMaterial());
    // Both renderers name the same shader and must share one material object, otherwise the checks
    // below would prove nothing about sharing.
    EXPECT_EQ(left.GetSharedMaterial(), right.GetSharedMaterial());
    EXPECT_TRUE(ColorNear(PixelAtWorld(before, {-1.5f, 0}), Red));

    left.SetMaterialFloat("_Clip", 1);  // dissolved away entirely
    Image after = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(after, {-1.5f, 0}), Background));
    EXPECT_TRUE(ColorNear(PixelAtWorld(after, {1.5f, 0}), Blue));
    EXPECT_FLOAT_EQ(left.GetMaterialFloat("_Clip"), 1);
    EXPECT_FLOAT_EQ(right.GetMaterialFloat("_Clip"), 0);
    EXPECT_FLOAT_EQ(right.GetSharedMaterial()->GetFloat(ShaderProperty::Id("_Clip")), 0);
    // Setting the float gave the left renderer a material of its own to draw with. The right one
    // goes on using the shared material, whose _Clip is still 0.
    EXPECT_NE(left.DrawMaterial(), right.DrawMaterial());
    // Its own copy keeps the shader's other values.
    EXPECT_FLOAT_EQ(left.GetMaterialFloat("_NoiseScale"), 4);
}

TEST_F(RenderSystemTest, MaterialFloatsSetBeforeTheMaterialLoadsReachItWhenItDoes) {
    // With the system detached no material can be loaded, so the name and float set below have to
    // wait in the renderer.
    m_System->Detach();
    AddCamera();
    ShapeRenderer& square = AddSquare({0, 0, 0}, 2, Red);
    square.SetMaterialName("Custom/Dissolve");
    square.SetMaterialFloat("_Clip", 1);
    EXPECT_FLOAT_EQ(square.GetMaterialFloat("_Clip"), 1);
    // A float that was not set reads as 0 while there is no material to ask.
    EXPECT_FLOAT_EQ(square.GetMaterialFloat("_Unset"), 0);
    EXPECT_EQ(square.DrawMaterial(), nullptr);
    m_System->Attach(*s_Renderer, *s_Shaders);
    // Background here means the waiting _Clip of 1 reached the material, as the square would
    // otherwise show red.
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), Background));
    ASSERT_NE(square.DrawMaterial(), nullptr);
    // The waiting float must land in a copy; written to the shared material it would change other
    // renderers too.
    EXPECT_NE(square.DrawMaterial(), square.GetSharedMaterial().get());
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndEachSeesOnlyItsLayers) {
    Engine::Camera& back = AddCamera();
    back.SetDepth(0);
    back.SetCullingMask(1u << 0);
    Engine::Camera& front = AddCamera();
    front.SetDepth(1);
    front.SetCullingMask(1u << 4);
    // Clearing here would wipe out what the back camera has drawn, and the red at (1.5, 0) with
    // it.
    front.SetClearBackground(false);
    // Orders are compared within one camera: 100 loses to -100 because the blue square's camera
    // draws later.
    AddSquare({0, 0, 0}, 4, Red, 100);                        // layer 0, a high order in its own camera
    AddSquare({0, 0, 0}, 2, Blue, -100).Owner().SetLayer(4);  // drawn by the later camera, so on top
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1.5f, 0}), Red));
    // Depth 2 is above the front camera's 1, so this camera now draws last, clears the view and
    // paints red over the blue.
    back.SetDepth(2);  // now the back camera clears over the front one
    image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Red));
}

TEST_F(RenderSystemTest, ACameraIsDrawnThroughItsPassesInOrder) {
    struct Case {
        const char* Name;
        int Inversions;
        Color Square, Around;
    };
    // One inversion turns red (1, 0, 0) into (0, 1, 1), and a second brings it back, so odd counts
    // look alike and even counts match the plain picture. A skipped or repeated pass would show up
    // as the wrong one of the two.
    const Case cases[] = {
        {"none", 0, Red, Background},
        {"one pass", 1, {0, 1, 1, 1}, {0.1f, 0.1f, 0.05f, 1}},
        {"two passes undo each other", 2, Red, Background},
        {"three passes", 3, {0, 1, 1, 1}, {0.1f, 0.1f, 0.05f, 1}},
    };
    Engine::Camera& camera = AddCamera();
    AddSquare({0, 0, 0}, 2, Red);
    // The same material is added up to three times below, so a camera must keep repeated passes as
    // separate entries.
    std::shared_ptr<Material> invert = s_Shaders->CreateMaterial("Test/Invert");
    ASSERT_TRUE(invert);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        while (!camera.Passes().empty()) camera.RemovePass(*camera.Passes().front());
        // The loop above has emptied the pass list, so the count starts from zero in each case.
        for (int i = 0; i < c.Inversions; ++i) camera.AddPass(invert);
        Image image = Draw();
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), c.Square));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 3}), c.Around));
    }
}

TEST_F(RenderSystemTest, AuthoredPassesComeFromTheShaderLibraryAndMissingOnesAreSkipped) {
    Engine::Camera& camera = AddCamera();
    // The missing shader comes first, so the inverted square proves that the passes after it still
    // run.
    camera.SetPassShaders({"No/Such/Shader", "Test/Invert"});
    AddSquare({0, 0, 0}, 2, Red);
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0, 0}), {0, 1, 1, 1}));
}

// Moves the object it names one unit to the right and turns it a quarter, as physics interpolation would.
class ShiftedPose : public IDrawnPoseSource {
public:
    // Keeps a reference, so the transform must outlive this source.
    explicit ShiftedPose(const Transform& object) : m_Object(object) {}
    // Notes the alpha it was asked for and appends a single pose. The object's own transform is
    // only read, which lets the test check that it stays put.
    void CollectDrawnPoses(float alpha, std::vector<DrawnPose>& out) override {
        m_Alpha = alpha;
        out.push_back(
            {&m_Object, m_Object.Position() + Vec3{1, 0, 0}, Quat::FromZ(90) * m_Object.Rotation()});
    }
    // Starts at a value outside the usual range, so the test can tell a call with alpha 0 from no
    // call at all.
    float m_Alpha = -1;

private:
    const Transform& m_Object;
};

TEST_F(RenderSystemTest, BodiesAndWhatHangsBelowThemAreDrawnAtTheirDrawnPoseWhileTheTransformStays) {
    AddCamera();
    SceneObject& body = m_World->CreateObject("Body");
    body.GetTransform().SetPosition({-1, 0, 0});
    // AddSquare takes world positions even below a parent: this square sits on the body, the next
    // one a unit to its right.
    AddSquare({-1, 0, 0}, 0.6f, Red, 0, &body.GetTransform());
    AddSquare({0, 0, 0}, 0.6f, Blue, 0, &body.GetTransform());  // one unit right of the body
    ShiftedPose pose(body.GetTransform());
    m_System->SetDrawnPoseSource(&pose);
    Image image = Draw();
    // The source is a local of this test, so the system must let go of it before it ends. It also
    // makes the draw further down use the simulated poses.
    m_System->SetDrawnPoseSource(nullptr);
    EXPECT_FLOAT_EQ(pose.m_Alpha, 0);
    // The body is drawn at the origin, turned a quarter: the child that was to its right is now above.
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Red));
    // The blue square's offset (1, 0) turned by 90 degrees becomes (0, 1), added to the body's
    // drawn place at the origin.
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 1}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 0}), Background));
    EXPECT_EQ(body.GetTransform().Position(), (Vec3{-1, 0, 0}));
    image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 0}), Red));
}

// Paints a filled square of a given size in pixels into the lower left corner of the view, and
// remembers the view size it was handed.
class Stamp : public IRenderOverlay {
public:
    Stamp(Color color, float size) : m_Color(color), m_Size(size) {}
    void DrawOverlay(Renderer& renderer, Vec2 viewSize) override {
        m_ViewSize = viewSize;
        OrthoCamera screen;
        // Centring the camera on half the view, with half its height as the size, makes one unit
        // one pixel and puts the origin in the lower left corner.
        screen.Position = {viewSize.x / 2, viewSize.y / 2, 0};
        screen.OrthographicSize = viewSize.y / 2;
        // The overlay is drawn over the cameras' picture, which clearing would erase.
        screen.ClearBackground = false;
        renderer.BeginCamera(screen);
        renderer.Draw().DrawRect(Mat4{}, {0, 0, m_Size, m_Size}, ShapeStyle::Filled(m_Color));
        renderer.EndCamera();
    }
    Vec2 m_ViewSize;

private:
    Color m_Color;
    float m_Size;
};

TEST_F(RenderSystemTest, OverlaysDrawInScreenPixelsOverTheCamerasByTheirOrder) {
    AddCamera();
    AddSquare({0, 0, 0}, 20, Red, 1000);
    Stamp big(Green, 40), small(Blue, 20);
    // Added in the reverse of their orders, so it is the number and not the sequence of calls that
    // puts the small one on top.
    m_System->AddOverlay(small, 2);
    m_System->AddOverlay(big, 1);
    Image image = Draw();
    EXPECT_EQ(big.m_ViewSize, (Vec2{static_cast<float>(ViewWidth), static_cast<float>(ViewHeight)}));
    // Pixel 10 lies in both squares, 30 in the 40-pixel one alone, and 60 in neither, where the
    // scene's red shows in spite of its order of 1000.
    EXPECT_TRUE(ColorNear(PixelAt(image, 10, 10), Blue));
    EXPECT_TRUE(ColorNear(PixelAt(image, 30, 30), Green));
    EXPECT_TRUE(ColorNear(PixelAt(image, 60, 60), Red));
    m_System->RemoveOverlay(small);
    EXPECT_TRUE(ColorNear(PixelAt(Draw(), 10, 10), Green));
    // Both overlays are locals while the system belongs to the fixture, so they are removed before
    // they go out of scope.
    m_System->RemoveOverlay(big);
}

TEST_F(RenderSystemTest, CameraMapsBetweenWorldAndViewPixels) {
    Engine::Camera& camera = AddCamera({2, 1, -10});
    const Vec2 center{ViewWidth / 2.0f, ViewHeight / 2.0f};
    // The camera's own position maps to the middle of the view, whatever its depth.
    EXPECT_EQ(camera.WorldToScreen({2, 1, 0}), center);
    // One unit right and one down: pixel y grows upwards like world y, so only the second part is
    // negative.
    EXPECT_EQ(camera.WorldToScreen({3, 0, 0}), (center + Vec2{PixelsPerUnit, -PixelsPerUnit}));
    Vec3 back = camera.ScreenToWorld(camera.WorldToScreen({-0.75f, 2.5f, 0}));
    EXPECT_NEAR(back.x, -0.75f, 1e-4f);
    EXPECT_NEAR(back.y, 2.5f, 1e-4f);
    // What is drawn sits where the mapping says.
    AddSquare({3, 2, 0}, 0.2f, Blue);
    // The square is just 0.2 units wide, so a mapping that is off by more than 0.1 would sample
    // the background.
    Vec2 pixel = camera.WorldToScreen({3, 2, 0});
    EXPECT_TRUE(ColorNear(PixelAt(Draw(), static_cast<int>(pixel.x), static_cast<int>(pixel.y)), Blue));
}

TEST(CameraWithoutDrawing, MapsTheAuthoredViewSize) {
    World world;
    SceneObject& object = world.CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(4.8f);
    EXPECT_EQ(camera.ViewSize(), RenderSystem::DefaultViewSize);
    // A size of 4.8 makes the view 9.6 units high on 960 pixels, 100 a unit, so 4.8 up is the top
    // edge and x 0 stays at the middle, 270.
    EXPECT_EQ(camera.WorldToScreen({0, 4.8f, 0}), (Vec2{270, 960}));
    RenderSystem system(world);  // headless: lists the camera, draws nothing, keeps the authored view
    EXPECT_EQ(system.Cameras().size(), 1u);
    EXPECT_EQ(camera.ViewSize(), RenderSystem::DefaultViewSize);
    world.Frame(1.0f / 60);
    // Takes the camera away while the system that lists it still exists; as the later local, the
    // system is destroyed before the world.
    world.Clear();
}

}  // namespace
}  // namespace Engine::Testing
