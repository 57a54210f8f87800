// The fixture level drawn through the WindowDriver from its scene file: pieces at their places in their
// colours, later orders on top, and a screenshot of it that keeps its pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "engine/render/scene/RenderComponents.h"
#include "render/RenderContext.h"
#include "render_scene/DriverSettings.h"

namespace Engine::Testing {
namespace {

Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
            static_cast<float>(rgb & 255) / 255, 1};
}

class FixtureSceneTest : public ::testing::Test {
protected:
    static constexpr int Width = 270, Height = 480;

    // A failed ASSERT leaves this method at once, and the test framework then skips the test's
    // body, so the tests can rely on m_Image being loaded.
    void SetUp() override {
        m_Driver = WindowDriver::Open(m_World, FixedDriverSettings(Width, Height));
        ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
        // Takes the place of the asset root given in the driver settings, and has to come before
        // the scene is loaded and drawn.
        m_Driver->GetRenderSystem().Assets().SetAssetRoot(PINFALL_TEST_DIR);  // the crate picture
        // The loader is handed this registry, so the render components must be in it before the
        // scene is read.
        RegisterRenderComponents(m_Types);
        std::ifstream in(PINFALL_TEST_DIR "/FixtureScene.json");
        std::stringstream text;
        text << in.rdbuf();
        // The callback throws if the loader asks it for anything, so the fixture scene has to
        // stand on its own.
        SceneLoader loader(m_World, m_Types,
                           [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
        loader.LoadScene(SceneLoader::Parse(text.str(), "FixtureScene.json"), "FixtureScene.json", 1);
        m_Driver->Run(2);
        m_Shot = ::testing::TempDir() + "render-scene.png";
        ASSERT_TRUE(m_Driver->TakeScreenshot(m_Shot));
        // The picture under test is the one read back from the PNG, so writing and reading the
        // file are covered as well.
        std::optional<Image> image = Image::LoadPng(m_Shot);
        ASSERT_TRUE(image);
        m_Image = std::move(*image);
    }

    // The screenshot's pixel at a world point (50 pixels a unit, origin in the middle).
    Color At(Vec2 world) const {
        // Image rows run downwards, hence the minus for y: (2, 1.5) is column 135 + 100 = 235, row
        // 240 - 75 = 165. The point must lie within 2.7 units sideways and 4.8 up or down of the
        // origin to fall inside the picture.
        return m_Image.At(static_cast<int>(Width / 2.0f + world.x * 50),
                          static_cast<int>(Height / 2.0f - world.y * 50));
    }

    // Declared before the driver that was opened on it, so it is destroyed after the driver.
    World m_World;
    TypeRegistry m_Types;
    std::unique_ptr<WindowDriver> m_Driver;
    std::string m_Shot;
    Image m_Image;
};

TEST_F(FixtureSceneTest, EachPieceShowsInItsColourWhereTheSceneFilePutsIt) {
    struct Case {
        const char* Name;
        Vec2 World;
        unsigned Rgb;
    };
    const Case cases[] = {
        {"sky", {2, 1.5f}, 0x8FD3F4},
        {"ground", {0, -3.8f}, 0x7BC043},
        {"ground outline", {0, -2.8f}, 0x2E5E1A},
        {"ledge", {-1.4f, 0.8f}, 0xB08850},
        {"body", {-1.4f, -2.25f}, 0x3D7DD8},
        {"head", {-1.4f, -1.5f}, 0xF5C9A0},
        {"crate", {-1.8f, 1.8f}, 0xC48C48},
        {"crate rim", {-2.28f, 1.8f}, 0x5C3A1A},
        {"coin", {1.5f, -2.2f}, 0xFFD700},
        {"rope", {1.6f, 2.9f}, 0x6B4A2B},
        {"the pin is drawn over the ledge it crosses", {0.6f, 0.8f}, 0xF2B632},
    };
    // At assumes this size, so a wrong one would make the colour checks below meaningless.
    EXPECT_EQ(m_Image.Width, Width);
    EXPECT_EQ(m_Image.Height, Height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(ColorNear(At(c.World), Hex(c.Rgb), 0.04f));
    }
}

TEST_F(FixtureSceneTest, TheSoftShadowDarkensTheGroundUnderTheHero) {
    Color shadow = At({-1.6f, -2.92f}), ground = At({1.5f, -3.8f});
    // Both bounds are relative to the plain ground of the same picture. With its green at 192 /
    // 255 = 0.75, the shadow must lie between about 0.30 and 0.64: clearly darker, yet not solid
    // black.
    EXPECT_LT(shadow.g, ground.g * 0.85f);
    EXPECT_GT(shadow.g, ground.g * 0.4f);
}

TEST_F(FixtureSceneTest, TheTitleIsWrittenInWhiteAboveEverything) {
    int white = 0;
    // This box near the top, world y from about 3 to 4.4, holds 150 * 70 = 10500 pixels. Counting
    // bright ones avoids depending on the exact outlines of the letters.
    for (int y = 20; y < 90; ++y)
        for (int x = 60; x < 210; ++x) {
            Color c = m_Image.At(x, y);
            // The comparison adds 0 or 1. The sky's red is only about 0.56, so it doesn't count as
            // white.
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    EXPECT_GT(white, 150);
}

}  // namespace
}  // namespace Engine::Testing
