// The skin list's pictures, drawn from the puppets: each skin's hero standing idle, cut out of its
// background (drawn once on black and once on white; what differs is how much of the background shows).
// Every portrait must show a figure on a clear surround, and no two skins may look alike. With
// PINFALL_SKIN_PORTRAITS set to a folder, the portraits are written there as Skin{n}.png
// (assets/GameMain/UI/UISprites/Role).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "characters/CharacterRig.h"
#include "engine/host/WindowDriver.h"
#include "engine/render/scene/Camera.h"

namespace CharacterTest {

namespace {

constexpr int Size = 256;
// Half the view's height in units. The view is square, so 2.28 units fill 256 pixels both ways,
// about 112 pixels to a unit.
constexpr float HalfHeight = 1.14f;

// The picture over a background drawn black and white: where the two agree the figure covers it.
Engine::Image CutOut(const Engine::Image& onBlack, const Engine::Image& onWhite) {
    Engine::Image out = Engine::Image::Blank(onBlack.Width, onBlack.Height);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            const Engine::Color b = onBlack.At(x, y), w = onWhite.At(x, y);
            // The background's share of a pixel is what white adds over black, averaged over the
            // channels. Half-covering red reads (0.5, 0, 0) on black and (1, 0.5, 0.5) on white:
            // each channel gains 0.5, so alpha is 0.5, and dividing the black reading by it gives
            // back full red.
            const float alpha = std::clamp(1 - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3, 0.0f, 1.0f);
            // Almost clear pixels stay as Blank made them, which also keeps the division below
            // away from zero.
            if (alpha <= 0.004f) continue;
            out.Set(x, y, {b.r / alpha, b.g / alpha, b.b / alpha, alpha});
        }
    return out;
}

// Mean alpha over the rectangle, with x1 and y1 left out. The rectangle must not be empty, since
// its area is the divisor.
float Coverage(const Engine::Image& image, int x0, int y0, int x1, int y1) {
    float covered = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) covered += image.At(x, y).a;
    return covered / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Mean colour difference per pixel, summed over three channels, so it runs from 0 to 3. Colours
// are weighted by alpha so that the colour of a clear pixel counts for nothing. Both images must
// have the same size.
float Difference(const Engine::Image& a, const Engine::Image& b) {
    float sum = 0;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            const Engine::Color p = a.At(x, y), q = b.At(x, y);
            sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) +
                   std::fabs(p.b * p.a - q.b * q.a);
        }
    return sum / static_cast<float>(a.Width * a.Height);
}

}  // namespace

class SkinPortraitTest : public CharacterRig {
protected:
    void SetUp() override {
        Engine::WindowDriverSettings settings;
        settings.Window = Engine::WindowSettings::Exact(Size, Size);
        settings.Window.ViewAspect = 1;
        settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
        settings.FixedFrameTime = true;
        m_Driver = Engine::WindowDriver::Open(m_World, settings);
        ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
        Engine::SceneObject& camera = m_World.CreateObject("Camera");
        // With HalfHeight this shows y from -0.10 to 2.18, so feet at y = 0 stand just above the
        // lower edge.
        camera.GetTransform().SetPosition({0.03f, 1.04f, -10});
        m_Camera = &camera.AddComponent<Engine::Camera>();
        m_Camera->SetOrthographicSize(HalfHeight);
    }
    // Closes the window while m_World, which it was opened on, still exists.
    void TearDown() override { m_Driver.reset(); }

    Engine::Image Portrait(int skin) {
        // Must come before Load: a hero takes its skin when it is created.
        Saved().CurrentSkin = skin;
        const std::string name = fmt::format("Hero{0}", skin);
        Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Floor(name + "Floor", -2, 2, 0),
                         Instance(name, "Role", 0, 0)));
        auto& hero = Element<GameMain::HumanoidElement>(name);
        hero.ApplayAnimatorRotation();
        hero.PlayAnimation("Idle");
        m_Camera->SetBackground(Engine::Color::Black());
        m_Driver->Run(30);
        const Engine::Image onBlack = m_Driver->GetRenderer().CaptureView();
        m_Camera->SetBackground(Engine::Color::White());
        // The new background needs a frame to be drawn. Just one is run, so the idle pose hardly
        // moves between the two pictures that CutOut compares pixel by pixel.
        m_Driver->Run(1);
        const Engine::Image onWhite = m_Driver->GetRenderer().CaptureView();
        hero.Owner().Destroy();
        Find(name + "Floor").Destroy();
        // Lets the removal take effect before the next hero is placed on the same spot.
        m_Driver->Run(1);
        return CutOut(onBlack, onWhite);
    }

    std::unique_ptr<Engine::WindowDriver> m_Driver;
    // Belongs to the Camera object in m_World; set by SetUp.
    Engine::Camera* m_Camera = nullptr;
};

TEST_F(SkinPortraitTest, EverySkinHasItsOwnPictureOfAFigureOnAClearSurround) {
    const char* folder = std::getenv("PINFALL_SKIN_PORTRAITS");
    std::vector<Engine::Image> portraits;
    for (int skin = 1; skin <= Skins().Count(); ++skin) {
        SCOPED_TRACE(fmt::format("skin {0}", skin));
        Engine::Image portrait = Portrait(skin);
        EXPECT_GT(Coverage(portrait, Size / 3, Size / 4, 2 * Size / 3, 3 * Size / 4), 0.5f) << "a figure";
        // Row 0 is the top. The strip holds 2048 pixels, so about 40 fully covered ones are the
        // most it may have.
        EXPECT_LT(Coverage(portrait, 0, 0, Size, 8), 0.02f) << "clear above the head";
        EXPECT_LT(Coverage(portrait, 0, 0, 8, Size), 0.02f) << "clear at the side";
        // Compares with the earlier skins only, so each pair is checked once; the portrait joins
        // the list last, after it has been saved, because the move empties it.
        for (size_t k = 0; k < portraits.size(); ++k)
            EXPECT_GT(Difference(portrait, portraits[k]), 0.01f) << "unlike skin " << k + 1;
        if (folder) {
            EXPECT_TRUE(portrait.SavePng(fmt::format("{0}/Skin{1}.png", folder, skin)));
        }
        portraits.push_back(std::move(portrait));
    }
}

}  // namespace CharacterTest
