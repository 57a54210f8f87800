// Each kind of scene renderer draws what its fields say, and scene files can author them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "engine/anim/particles/ParticleEffect.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/ParticleRenderer.h"
#include "engine/render/scene/RenderComponents.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextRenderer.h"
#include "render_scene/SceneRenderTest.h"

namespace Engine::Testing {
namespace {

// The base gives each test its own World and RenderSystem, so objects made in one test are not
// there in the next.
class RenderersTest : public SceneRenderTest {
protected:
    // A 2 x 2 picture: red and green on top, blue and white below, written under a fresh asset root.
    void WriteQuadrants() {
        m_Root = std::filesystem::path(::testing::TempDir()) / "render-scene-assets";
        std::filesystem::create_directories(m_Root / "Sprites");
        Image image = Image::Blank(2, 2);
        image.Set(0, 0, Red);
        image.Set(1, 0, Green);
        image.Set(0, 1, Blue);
        image.Set(1, 1, Color::White());
        ASSERT_TRUE(image.SavePng((m_Root / "Sprites" / "Quadrants.png").string()));
        // Replaces the root that SetUp pointed at the source assets, so tests call this before
        // they draw any sprite.
        m_System->Assets().SetAssetRoot(m_Root);
    }

    SpriteRenderer& AddSprite(std::string path) {
        SceneObject& object = m_World->CreateObject("Sprite");
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSpritePath(std::move(path));
        sprite.SetPixelsPerUnit(1);  // two units across: 50 pixels a quadrant
        return sprite;
    }

    std::filesystem::path m_Root;
};

// Each case sets both flips anew, so nothing carries over from the case before. Flipping across
// swaps left and right: the top left shows green, the bottom left white. Flipping upside down
// swaps the rows: the top left shows blue.
TEST_F(RenderersTest, SpriteShowsItsPictureAroundThePivotFlippedAsAsked) {
    struct Case {
        const char* Name;
        bool FlipX, FlipY;
        Color TopLeft, TopRight, BottomLeft;
    };
    const Case cases[] = {
        {"as drawn", false, false, Red, Green, Blue},
        {"flipped across", true, false, Green, Red, Color::White()},
        {"flipped upside down", false, true, Blue, Color::White(), Red},
    };
    WriteQuadrants();
    AddCamera();
    SpriteRenderer& sprite = AddSprite("Assets/Sprites/Quadrants.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        sprite.SetFlip(c.FlipX, c.FlipY);
        Image image = Draw();
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-0.5f, 0.5f}), c.TopLeft));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0.5f, 0.5f}), c.TopRight));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-0.5f, -0.5f}), c.BottomLeft));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 1.5f}), Background));
    }
    sprite.SetFlip(false, false);
    // The picture now covers 0 to 2 on both axes, so (0.5, 0.5) falls in its lower left quadrant;
    // with the pivot in the middle it was in the upper right one, green.
    sprite.SetPivot({0, 0});  // lower-left corner on the object
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {0.5f, 0.5f}), Blue));
}

// A path with or without the leading Assets/ must lead to the same Picture. A missing file and a
// path that climbs out of the root leave Picture empty, and the frame must still be drawn.
TEST_F(RenderersTest, SpritesOfOnePathShareOneTextureAndBadPathsDrawNothing) {
    WriteQuadrants();
    AddCamera();
    SpriteRenderer& a = AddSprite("Sprites/Quadrants.png");
    SpriteRenderer& b = AddSprite("Assets/Sprites/Quadrants.png");
    SpriteRenderer& missing = AddSprite("Sprites/Missing.png");
    SpriteRenderer& outside = AddSprite("../Quadrants.png");
    Draw();
    // Without this check two empty pictures would compare equal and prove no sharing.
    ASSERT_TRUE(a.GetSprite().Picture);
    EXPECT_EQ(a.GetSprite().Picture, b.GetSprite().Picture);
    EXPECT_FALSE(missing.GetSprite().Picture);
    EXPECT_FALSE(outside.GetSprite().Picture);
}

// Each kind is checked at a point inside its outline and one outside. The rounded rect's corner
// arc has its centre at (0.2, 0.2) and radius 0.8; (0.9, 0.9) is about 0.99 away, so it is clear
// although it lies within the 2 x 2 box. The triangle's slanted side is x + y = 0, with (0.2, 0.2)
// beyond it.
TEST_F(RenderersTest, ShapesOfEveryKindFillTheirOutline) {
    struct Case {
        const char* Name;
        ShapeKind Kind;
        Vec2 Size;
        float Radius;
        Vec2 Inside, Outside;
    };
    const Case cases[] = {
        {"rect", ShapeKind::Rect, {3, 1}, 0, {1.4f, 0.4f}, {0, 0.6f}},
        {"rounded rect", ShapeKind::RoundedRect, {2, 2}, 0.8f, {0.8f, 0}, {0.9f, 0.9f}},
        {"circle", ShapeKind::Circle, {}, 1, {0.65f, 0.65f}, {0.8f, 0.8f}},
        {"capsule along x", ShapeKind::Capsule, {3, 1}, 0, {1.2f, 0}, {1.45f, 0.45f}},
        {"capsule along y", ShapeKind::Capsule, {1, 3}, 0, {0, 1.2f}, {0.45f, 1.45f}},
        {"polygon", ShapeKind::Polygon, {}, 0, {-0.5f, -0.5f}, {0.2f, 0.2f}},
    };
    AddCamera();
    const Vec2 triangle[] = {{-1, -1}, {1, -1}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShapeRenderer& shape = AddSquare({}, 1, Red);
        shape.SetKind(c.Kind);
        shape.SetSize(c.Size);
        shape.SetRadius(c.Radius);
        shape.SetPoints(triangle);
        Image image = Draw();
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, c.Inside), Red));
        EXPECT_TRUE(ColorNear(PixelAtWorld(image, c.Outside), Background));
        // Destroyed and swept so that the next case draws alone: a circle left behind would cover
        // the polygon's outside point (0.2, 0.2).
        shape.Owner().Destroy();
        m_World->LateUpdateAndSweep();
    }
}

TEST_F(RenderersTest, OutlineIsDrawnOnTheEdgeAndSoftnessFadesIt) {
    AddCamera();
    ShapeRenderer& shape = AddSquare({}, 2, Red);
    shape.SetStyle(ShapeStyle::Outlined(Red, Blue, 0.4f));
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Red));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0.99f, 0}), Blue));
    shape.SetStyle(ShapeStyle::Shadow(Color::Black(), 0.8f));
    // Black has red 0 and the background 0.9, so a half faded pixel has about 0.45, well between
    // the two limits.
    Color edge = PixelAtWorld(Draw(), {0.99f, 0});
    EXPECT_GT(edge.r, 0.2f);  // half faded into the background, neither black nor background
    EXPECT_LT(edge.r, 0.8f);
}

// With the object at (0, 2), local points give a line from (-2, 2) to (0, 2) and down to (0, -1).
// In world space the same points ignore the object and run from (-2, 0) to (0, 0) and down to (0,
// -3). So (-1, 2) and (-1, 0) each lie on only one of the two paths.
TEST_F(RenderersTest, LineDrawsItsPointsLocallyOrInTheWorld) {
    AddCamera();
    SceneObject& object = m_World->CreateObject("Rope");
    object.GetTransform().SetPosition({0, 2, 0});
    LineRenderer& line = object.AddComponent<LineRenderer>();
    const Vec2 points[] = {{-2, 0}, {0, 0}, {0, -3}};
    line.SetPoints(points);
    line.SetWidth(0.3f);
    line.SetColor(Blue);
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 2}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, 0}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 0}), Background));
    line.SetUseWorldSpace(true);
    image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 0}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {0, -2}), Blue));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 2}), Background));
}

TEST_F(RenderersTest, TextIsDrawnInItsColourAroundItsOrigin) {
    AddCamera();
    SceneObject& object = m_World->CreateObject("Title");
    object.GetTransform().SetPosition({0, 1, 0});
    TextRenderer& text = object.AddComponent<TextRenderer>();
    text.SetText("第1关");
    text.SetFontSize(1.2f);
    text.SetColor(Blue);
    Image image = Draw();
    int inside = 0, outside = 0;
    // Counts nearly pure blue pixels instead of comparing glyph shapes. Blended edge pixels and
    // the background, with its red of 0.9, are left out.
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            Color c = PixelAt(image, x, y);
            if (c.r > 0.1f || c.g > 0.1f || c.b < 0.9f) continue;  // not the text's blue
            // The text's origin at y = 1 is row 240 + 50 = 290; the box reaches two units to each
            // side of it and one unit above and below.
            bool inBox = std::abs(x - ViewWidth / 2) < 2 * PixelsPerUnit && std::abs(y - 290) < PixelsPerUnit;
            ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// Detaching frees the font and pictures; a renderer switched off meanwhile must load them anew.
TEST_F(RenderersTest, RenderersSwitchedOffAcrossADetachLoadWhatTheyDrawAgain) {
    WriteQuadrants();
    AddCamera();
    SpriteRenderer& sprite = AddSprite("Sprites/Quadrants.png");
    SceneObject& title = m_World->CreateObject("Title");
    title.GetTransform().SetPosition({0, -3, 0});
    TextRenderer& text = title.AddComponent<TextRenderer>();
    text.SetText("1");
    text.SetColor(Blue);
    Draw();
    sprite.Owner().SetActive(false);
    title.SetActive(false);
    // Both objects are inactive during the detach, so neither is drawn between it and the new
    // attach; the next frame must still show them.
    m_System->Detach();
    m_System->Attach(*s_Renderer, *s_Shaders);
    sprite.Owner().SetActive(true);
    title.SetActive(true);
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-0.5f, 0.5f}), Red));
    int blue = 0;
    // The title sits at y = -3, row 240 - 150 = 90. The rows stop at 179 because the sprite begins
    // at row 190 and its lower left quadrant is blue too.
    for (int y = 60; y < 180; ++y)
        for (int x = 100; x < 170; ++x) blue += ColorNear(PixelAt(image, x, y), Blue, 0.1f) ? 1 : 0;
    EXPECT_GT(blue, 20);
}

TEST_F(RenderersTest, ParticlesAreDrawnWhereTheEffectPutsThem) {
    AddCamera();
    SceneObject& object = m_World->CreateObject("Sparks");
    object.GetTransform().SetPosition({1, 1, 0});
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    // Without play on enable, particles come from Emit alone. With no speed and size 1 the
    // particle stays on the object and covers 0.5 to 1.5 on both axes, so (1.6, 1) is clear of it.
    effect.m_PlayOnEnable = false;
    effect.m_StartSpeedMin = effect.m_StartSpeedMax = 0;
    effect.m_StartSizeMin = effect.m_StartSizeMax = 1;
    effect.m_StartColor = Green;
    ParticleRenderer& particles = object.AddComponent<ParticleRenderer>();
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {1, 1}), Background));
    effect.Emit(1);
    ASSERT_EQ(effect.ParticleCount(), 1);
    Image image = Draw();
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1, 1}), Green));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1.6f, 1}), Background));
    // Alpha 0 on the renderer hides a particle the effect still holds, so this colour acts on top
    // of the effect's own.
    particles.SetColor({1, 1, 1, 0});
    EXPECT_TRUE(ColorNear(PixelAtWorld(Draw(), {1, 1}), Background));
}

TEST_F(RenderersTest, SceneFilesAuthorCamerasAndRenderers) {
    TypeRegistry types;
    RegisterRenderComponents(types);
    // The callback throws for any name, so these scenes load only if nothing in them asks for it.
    SceneLoader loader(*m_World, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    const char* text = R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "m_OrthographicSize": 4.8,
                                           "m_BackgroundColor": "#000000", "m_Passes": ["Test/Invert"]}]},
        {"name": "Box", "position": [1, 0, 0], "components": [
            {"type": "ShapeRenderer", "m_Shape": "Circle", "m_Radius": 0.5, "m_FillColor": [1, 0, 0, 1],
             "m_SortingOrder": 3, "m_Material": "Custom/Dissolve"}]}
    ]})";
    loader.LoadScene(SceneLoader::Parse(text, "Fixture.json"), "Fixture.json", 1);
    Image image = Draw();
    // The Test/Invert pass turns red (1, 0, 0) into (0, 1, 1) and the black background into white,
    // so these two pixels show that pass, shape and background all came from the file.
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {1, 0}), {0, 1, 1, 1}));
    EXPECT_TRUE(ColorNear(PixelAtWorld(image, {-1, 0}), Color::White()));
    auto* shape = m_World->Find("Box")->GetComponent<ShapeRenderer>();
    EXPECT_EQ(shape->SortingOrder(), 3);
    EXPECT_EQ(shape->MaterialName(), "Custom/Dissolve");

    const char* bad =
        R"({"objects": [{"name": "Box", "components": [{"type": "ShapeRenderer", "m_Shape": "Star"}]}]})";
    // The load must end in an error that names both the file and the unknown value; a load that
    // returns reaches ADD_FAILURE.
    try {
        loader.LoadScene(SceneLoader::Parse(bad, "Bad.json"), "Bad.json", 2);
        ADD_FAILURE() << "a shape kind that does not exist was taken";
    } catch (const SceneFileError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Bad.json"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Star"));
    }
}

}  // namespace
}  // namespace Engine::Testing
