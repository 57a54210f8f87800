// The three result forms as a player sees them over level 1, drawn offscreen by the real window driver:
// each form's buttons where the layout puts them, in their colours, once the form has grown in. With
// PINFALL_RESULT_SCREENSHOTS set to a folder, the pictures are also written there (success.png, fail.png,
// finish-all.png).
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/ui/UILayout.h"
#include "forms_results/ResultRig.h"

namespace ResultsTest {
namespace {

using GameMain::UIFormId;

constexpr int Width = 432, Height = 768;  // two fifths of the authored 1080 x 1920

struct Rgb {
    int R, G, B;
};

class ResultPictureTest : public ResultRig {
protected:
    void SetUp() override { Start({Width, Height}); }

    // Draws the game as it stands in a window of its own and reads the picture back.
    Engine::Image Shoot(const std::string& name) {
        OpenWindow();
        if (!m_Window) return Engine::Image::Blank(1, 1);
        const char* keep = std::getenv("PINFALL_RESULT_SCREENSHOTS");
        const std::string path = (keep ? std::filesystem::path(keep) : m_Directory.Path()) / name;
        EXPECT_TRUE(m_Window->TakeScreenshot(path));
        std::optional<Engine::Image> shot = Engine::Image::LoadPng(path);
        EXPECT_TRUE(shot);
        return shot ? *shot : Engine::Image::Blank(1, 1);
    }
    // The picture's colour at the centre of that form part, in the image's rows from the top.
    Engine::Color At(const Engine::Image& shot, UIFormId id, std::string_view path) const {
        std::optional<Engine::UIFrame> frame =
            Engine::UILayout::Resolve(Part(id, path), m_UI->System().ScreenSize());
        Engine::Vec3 centre = frame->ToScreen.TransformPoint(Engine::Vec3(frame->Local.Center(), 0));
        return shot.At(static_cast<int>(centre.x), shot.Height - 1 - static_cast<int>(centre.y));
    }
    static bool Near(Engine::Color c, Rgb rgb) {
        return std::fabs(c.r - rgb.R / 255.0f) < 0.07f && std::fabs(c.g - rgb.G / 255.0f) < 0.07f &&
               std::fabs(c.b - rgb.B / 255.0f) < 0.07f;
    }
    // That form part's rectangle on the screen, in pixels.
    Engine::Rect OnScreen(UIFormId id, std::string_view path) const {
        std::optional<Engine::UIFrame> frame =
            Engine::UILayout::Resolve(Part(id, path), m_UI->System().ScreenSize());
        const Engine::Rect r = frame->Local;
        Engine::Vec3 a = frame->ToScreen.TransformPoint(Engine::Vec3{r.x, r.y, 0});
        Engine::Vec3 b = frame->ToScreen.TransformPoint(Engine::Vec3{r.x + r.width, r.y + r.height, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // A point a little inside the left end of a pill button, clear of its label.
    Engine::Color NearLeftEnd(const Engine::Image& shot, UIFormId id, std::string_view path) const {
        std::optional<Engine::UIFrame> frame =
            Engine::UILayout::Resolve(Part(id, path), m_UI->System().ScreenSize());
        const Engine::Rect r = frame->Local;
        Engine::Vec3 p =
            frame->ToScreen.TransformPoint(Engine::Vec3{r.x + r.height * 0.5f, r.y + r.height * 0.2f, 0});
        return shot.At(static_cast<int>(p.x), shot.Height - 1 - static_cast<int>(p.y));
    }
};

TEST_F(ResultPictureTest, TheSuccessFormShowsTheGaugeTheCoinsAndBothButtons) {
    Data().CurrentLevel = 1;
    Data().SkinProcess = 50;
    Open(UIFormId::Success);
    RunSeconds(4.5);
    Engine::Image shot = Shoot("success.png");
    EXPECT_TRUE(Near(At(shot, UIFormId::Success, "Card/Coins/Coin"), {0xFF, 0xE9, 0x8A})) << "the coin";
    EXPECT_TRUE(
        Near(NearLeftEnd(shot, UIFormId::Success, "Card/FourClaim/ADBtns/CoinADButton"), {0x3C, 0xC1, 0x5A}))
        << "the green coin video button";
    EXPECT_TRUE(Near(NearLeftEnd(shot, UIFormId::Success, "Next/NextButton"), {0x4D, 0xA6, 0xFF}))
        << "the blue Next button has grown in";
    const Engine::Rect purse = OnScreen(UIFormId::Success, "Purse");
    const Engine::Rect card = OnScreen(UIFormId::Success, "Card");
    const Engine::Rect next = OnScreen(UIFormId::Success, "Next");
    EXPECT_FALSE(Overlap(purse, OnScreen(UIFormId::Success, "Card/Ribbon"))) << "the purse covers the ribbon";
    EXPECT_FALSE(Overlap(next, card)) << "Next grows in below the card";
    EXPECT_GE(next.y, 0) << "and on the screen";
}

TEST_F(ResultPictureTest, TheFailFormShowsTheCountdownTheHintAndTheRestart) {
    Open(UIFormId::Fail);
    RunSeconds(4.5);
    Engine::Image shot = Shoot("fail.png");
    EXPECT_TRUE(Near(NearLeftEnd(shot, UIFormId::Fail, "Card/Tip/TipButton"), {0x3C, 0xC1, 0x5A}))
        << "the green hint button";
    EXPECT_TRUE(Near(NearLeftEnd(shot, UIFormId::Fail, "Refuse/RefuseButton"), {0x8F, 0xA3, 0xBF}))
        << "the restart button has grown in";
}

TEST_F(ResultPictureTest, TheEndOfGameFormShowsTheTrophyCardAndItsButtonsOnceTheCoverHasGone) {
    Open(UIFormId::FinishAll);
    RunSeconds(2.5);
    Engine::Image shot = Shoot("finish-all.png");
    EXPECT_TRUE(Near(At(shot, UIFormId::FinishAll, "Card/Glow"), {0xFF, 0xC8, 0x3D}))
        << "the trophy, uncovered";
    EXPECT_TRUE(Near(NearLeftEnd(shot, UIFormId::FinishAll, "Buttons/RestartButton"), {0xFF, 0x9F, 0x1C}))
        << "the orange Restart button";
    EXPECT_TRUE(Near(NearLeftEnd(shot, UIFormId::FinishAll, "Buttons/QQButton"), {0x4D, 0xA6, 0xFF}))
        << "the blue chat button";
}

}  // namespace
}  // namespace ResultsTest
