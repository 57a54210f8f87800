// The main form's stand-in as a player sees it, drawn offscreen by the real window driver over the booted
// game: the sky, the white title, the Chinese subtitle and the orange Play button where they belong. With
// PINFALL_UI_SCREENSHOT set, the picture is also written there.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/host/WindowDriver.h"
#include "framework_scene/LogCapture.h"
#include "framework_support/TempDirectory.h"
#include "game/shell/GameApplication.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIExtension.h"
#include "game/ui/forms/GameForms.h"

namespace GameUITest {
namespace {

constexpr int Width = 360, Height = 640;  // a third of the authored 1080 x 1920

bool Near(Engine::Color c, float r, float g, float b) {
    return std::fabs(c.r - r) < 0.06f && std::fabs(c.g - g) < 0.06f && std::fabs(c.b - b) < 0.06f;
}

// How many pixels of rows [top, bottom) are near the colour.
int CountNear(const Engine::Image& image, int top, int bottom, float r, float g, float b) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.Width; ++x) n += Near(image.At(x, y), r, g, b);
    return n;
}

TEST(MainFormPictureTest, TheStandInShowsSkyTitleSubtitleAndPlayButton) {
    FrameworkTest::LogCapture log;
    FrameworkTest::TempDirectory directory;
    GameMain::GameApplication::Options options;
    options.Paths = {directory.Path(), directory.Path()};
    GameMain::GameApplication game(options);
    auto ui = std::make_unique<GameMain::GameUI>(game);
    Engine::RegisterAnimatorComponents(game.ComponentTypes());  // the menu's forms, as the host has them
    GameMain::RegisterGameForms(game.ComponentTypes());
    Engine::WindowDriverSettings settings;
    settings.Window = Engine::WindowSettings::Exact(Width, Height);
    settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
    settings.FixedFrameTime = true;
    std::unique_ptr<Engine::WindowDriver> driver = Engine::WindowDriver::Open(game.World(), settings);
    ASSERT_TRUE(driver) << "no offscreen GL ES 3.0 window";
    ui->AttachTo(driver->GetRenderSystem());
    Engine::Rect safe = driver->GetWindow().SafeArea();
    ui->SetScreen({safe.width, safe.height}, safe);
    game.Start();
    driver->Run(60);
    ASSERT_TRUE(GameMain::UIExtension::HasUIForm(ui->Manager(), GameMain::UIFormId::Main));

    const char* keep = std::getenv("PINFALL_UI_SCREENSHOT");
    const std::string path = keep ? keep : (directory.Path() / "main.png").string();
    ASSERT_TRUE(driver->TakeScreenshot(path));
    std::optional<Engine::Image> shot = Engine::Image::LoadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->At(20, 20), 0x8F / 255.0f, 0xD3 / 255.0f, 0xF4 / 255.0f))
        << "sky in the top corner";
    // The button's centre is 400 units above the bottom: 133 pixels; its ends are 100 pixels from the middle.
    EXPECT_TRUE(Near(shot->At(100, Height - 133), 1, 0x9F / 255.0f, 0x1C / 255.0f)) << "the Play button";
    EXPECT_GT(CountNear(*shot, 175, 235, 1, 1, 1), 300) << "the white title, 610 units below the top";
    EXPECT_GT(CountNear(*shot, 255, 285, 0x2B / 255.0f, 0x5F / 255.0f, 0x86 / 255.0f), 100)
        << "the Chinese subtitle, 810 units below the top";
    EXPECT_GT(CountNear(*shot, Height - 150, Height - 115, 1, 1, 1), 80) << "the button's label";

    game.Shutdown();
    ui.reset();
    driver.reset();
}

}  // namespace
}  // namespace GameUITest
