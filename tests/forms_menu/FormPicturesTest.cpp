// The menu, the chapter list and the in-game form as a player sees them, drawn offscreen by the real window
// driver over the booted game, with a few pixels checked where each form puts its colours. With
// PINFALL_FORMS_SCREENSHOTS set to a folder, the pictures are also written there (menu.png, chapters.png,
// chapters-scrolled.png, chapters-unheaded.png, chapters-5-6.png, game-form.png, skins-new.png,
// skins-owned.png, story.png, story-turning.png, wipe-half.png, quit-confirm.png).
#include <cmath>
#include <cstdlib>

#include "engine/host/WindowDriver.h"
#include "engine/render/Image.h"
#include "forms_menu/MenuRig.h"
#include "game/ui/forms/ChapterForm.h"
#include "game/ui/forms/GameForm.h"
#include "game/ui/forms/MainForm.h"
#include "game/ui/forms/RoleForm.h"
#include "game/ui/forms/StoryForm.h"

namespace FormsMenuTest {
namespace {

using GameMain::UIFormId;

constexpr int Width = 540, Height = 960;  // half the authored 1080 x 1920

bool Near(Engine::Color c, const char* hex) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
    return std::fabs(c.r - r / 255.0f) < 0.06f && std::fabs(c.g - g / 255.0f) < 0.06f &&
           std::fabs(c.b - b / 255.0f) < 0.06f;
}

// A point of the authored 1080 x 1920 screen, from its top-left, in the picture's pixels (top row first).
Engine::Color At(const Engine::Image& image, int x, int yFromTop) {
    return image.At(x * Width / 1080, yFromTop * Height / 1920);
}

class FormPicturesTest : public MenuRig {
protected:
    FormPicturesTest() {
        Engine::WindowDriverSettings settings;
        settings.Window = Engine::WindowSettings::Exact(Width, Height);
        settings.AssetRoot = PINFALL_SOURCE_ASSET_DIR;
        settings.FixedFrameTime = true;
        m_Driver = Engine::WindowDriver::Open(m_Game->World(), settings);
        if (!m_Driver) return;
        m_UI->AttachTo(m_Driver->GetRenderSystem());
        const Engine::Rect safe = m_Driver->GetWindow().SafeArea();
        m_UI->SetScreen({safe.width, safe.height}, safe);
    }
    ~FormPicturesTest() override {
        m_Game->Shutdown();
        m_UI->System().DetachFromRenderSystem();
    }

    std::optional<Engine::Image> Picture(const std::string& name) {
        const char* folder = std::getenv("PINFALL_FORMS_SCREENSHOTS");
        const std::string path = (folder ? std::filesystem::path(folder) : m_Directory.Path()) / name;
        if (!m_Driver->TakeScreenshot(path)) return std::nullopt;
        return Engine::Image::LoadPng(path);
    }
    bool RunUntilShown(UIFormId id, int frames = 600) {
        for (int i = 0; i < frames && !Has(id); ++i) m_Driver->Run(1);
        if (!Has(id)) return false;
        m_Driver->Run(90);  // faded in, entrance over
        return true;
    }
    // The chapter list opened from the menu with `finishedLevel` levels won; null when either did not show.
    GameMain::ChapterForm* OpenChapterList(int finishedLevel) {
        m_Game->Start();
        if (!RunUntilShown(UIFormId::Main)) return nullptr;
        Data().FinishedLevel = finishedLevel;
        Form<GameMain::MainForm>(UIFormId::Main)->OnClickChapterFormButton();
        if (!RunUntilShown(UIFormId::Chapter)) return nullptr;
        return Form<GameMain::ChapterForm>(UIFormId::Chapter);
    }

    std::unique_ptr<Engine::WindowDriver> m_Driver;
};

TEST_F(FormPicturesTest, MenuAndChapterList) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    std::optional<Engine::Image> menu = Picture("menu.png");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(Near(At(*menu, 540, 960 - 500), "#8FD3F4")) << "sky between the title and the buttons";
    EXPECT_TRUE(Near(At(*menu, 300, 1920 - 400), "#FF9F1C")) << "Play on the grass";
    EXPECT_TRUE(Near(At(*menu, 230, 1920 - 690), "#4AA8FF")) << "the chapter button on the hill";
    EXPECT_TRUE(Near(At(*menu, 960, 106), "#FFFFFF")) << "the chat bubble at the top right";

    Data().FinishedLevel = 6;
    Form<GameMain::MainForm>(UIFormId::Main)->OnClickChapterFormButton();
    ASSERT_TRUE(RunUntilShown(UIFormId::Chapter));
    std::optional<Engine::Image> chapters = Picture("chapters.png");
    ASSERT_TRUE(chapters);
    EXPECT_TRUE(Near(At(*chapters, 540, 140), "#FF9F1C")) << "the title ribbon in the header";
    // Chapter 2's card, below the number of each slot: level 5 passed, 7 to play next, 8 locked.
    const int belowNumbers = 300 + 40 + 480 + 215 + 60 + 65;
    EXPECT_TRUE(Near(At(*chapters, 540 - 330, belowNumbers), "#7CCB5B")) << "level 5 passed";
    EXPECT_TRUE(Near(At(*chapters, 540 + 110, belowNumbers), "#FF9F1C")) << "level 7 to play next";
    EXPECT_TRUE(Near(At(*chapters, 540 + 330, belowNumbers), "#E4E9ED")) << "level 8 locked";
}

// A card scrolled half under the header; with the header hidden, the list's own mask alone keeps the card
// from showing above the list.
TEST_F(FormPicturesTest, ChapterListScrolledPartway) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    auto* form = OpenChapterList(6);
    ASSERT_TRUE(form);
    // 760 units down the list: chapter 2's card spans 100..490 from the screen's top, its level
    // buttons 240..430, and the list begins under the header at 300.
    form->ScrollList()->OnDrag({{}, {0, 760.0f * Width / 1080}, {}});
    const int slot1 = 540 - 330;

    std::optional<Engine::Image> scrolled = Picture("chapters-scrolled.png");
    ASSERT_TRUE(scrolled);
    EXPECT_TRUE(Near(At(*scrolled, 540, 140), "#FF9F1C")) << "the title ribbon over the card";
    EXPECT_TRUE(Near(At(*scrolled, slot1, 400), "#7CCB5B")) << "level 5's lower half in the list";

    Find(*form, "Header")->SetActive(false);
    std::optional<Engine::Image> unheaded = Picture("chapters-unheaded.png");
    ASSERT_TRUE(unheaded);
    EXPECT_TRUE(Near(At(*unheaded, slot1, 270), "#8FD3F4")) << "level 5's upper half is cut";
    EXPECT_TRUE(Near(At(*unheaded, 150, 150), "#8FD3F4")) << "so is the card's top";
    EXPECT_TRUE(Near(At(*unheaded, slot1, 400), "#7CCB5B")) << "level 5's lower half still shows";
}

// The list's end: the last two chapters' cards are filled in as they come into view.
TEST_F(FormPicturesTest, ChapterListScrolledToTheLastChapters) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    auto* form = OpenChapterList(21);
    ASSERT_TRUE(form);
    // Past the end: the list stops with chapter 6's card at its bottom and chapter 5's above it.
    form->ScrollList()->JumpToCell(5);
    m_Driver->Run(1);

    std::optional<Engine::Image> last = Picture("chapters-5-6.png");
    ASSERT_TRUE(last);
    const int chapter5 = 1230, chapter6 = 1710;  // below the numbers of each card's slots
    EXPECT_TRUE(Near(At(*last, 540 + 330, chapter5), "#7CCB5B")) << "level 20 passed";
    EXPECT_TRUE(Near(At(*last, 540 - 330, chapter6), "#7CCB5B")) << "level 21 passed";
    EXPECT_TRUE(Near(At(*last, 540 - 110, chapter6), "#FF9F1C")) << "level 22 to play next";
    EXPECT_TRUE(Near(At(*last, 540 + 330, chapter6), "#E4E9ED")) << "level 24 locked";
}

// The question the back key asks on the menu: a card like the result forms' over the dimmed menu.
TEST_F(FormPicturesTest, QuitQuestionOverTheMenu) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    ASSERT_TRUE(Form<GameMain::MainForm>(UIFormId::Main)->OnBackKey());
    ASSERT_TRUE(RunUntilShown(UIFormId::Quit));
    std::optional<Engine::Image> quit = Picture("quit-confirm.png");
    ASSERT_TRUE(quit);
    EXPECT_TRUE(Near(At(*quit, 300, 600), "#FF9F1C")) << "the ribbon";
    EXPECT_TRUE(Near(At(*quit, 150, 1000), "#FFF6E3")) << "the card";
    EXPECT_TRUE(Near(At(*quit, 200, 1050), "#8FA3BF")) << "cancel on the left";
    EXPECT_TRUE(Near(At(*quit, 880, 1050), "#FF5A5F")) << "quit on the right";
    EXPECT_FALSE(Near(At(*quit, 540, 200), "#8FD3F4")) << "the menu's sky dimmed";
}

// The form alone over an empty screen, so the picture does not depend on what a level holds.
TEST_F(FormPicturesTest, InGameForm) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    Form<GameMain::BaseForm>(UIFormId::Main)->Close(true);
    Data().CurrentLevel = 12;
    GameMain::UIExtension::OpenUIForm(m_UI->Manager(), UIFormId::Game);
    ASSERT_TRUE(RunUntilShown(UIFormId::Game));
    std::optional<Engine::Image> form = Picture("game-form.png");
    ASSERT_TRUE(form);
    EXPECT_TRUE(Near(At(*form, 540, 100), "#FFF6E0")) << "the title plate";
    EXPECT_TRUE(Near(At(*form, 60, 120), "#4AA8FF")) << "the menu button";
    EXPECT_TRUE(Near(At(*form, 1020, 120), "#FF9F1C")) << "the restart button";
    EXPECT_TRUE(Near(At(*form, 1000, 330), "#7CCB5B")) << "the hint button";
}

// The skin list of a new game (the first skin worn, the rest locked), then with skins bought and won: the
// card pictures come from the skins' portraits.
TEST_F(FormPicturesTest, SkinList) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    Form<GameMain::MainForm>(UIFormId::Main)->OnClickRoleFormButton();
    ASSERT_TRUE(RunUntilShown(UIFormId::Role));
    std::optional<Engine::Image> fresh = Picture("skins-new.png");
    ASSERT_TRUE(fresh);
    // The first card's base below its name, at 300 + 40 + 20 from the top.
    EXPECT_TRUE(Near(At(*fresh, 800, 360 + 40), "#FFE9A8")) << "the worn card shines";
    EXPECT_TRUE(Near(At(*fresh, 800, 360 + 340 + 40), "#C9D1DA")) << "the second card is locked";

    Form<GameMain::BaseForm>(UIFormId::Role)->Close(true);
    Data().UnlockSkins = {1, 2, 3, 4, 5};
    Data().OwnSkins = {1, 2, 4};
    Data().CurrentSkin = 4;
    Data().AddCoin(85);
    Form<GameMain::MainForm>(UIFormId::Main)->OnClickRoleFormButton();
    ASSERT_TRUE(RunUntilShown(UIFormId::Role));
    std::optional<Engine::Image> owned = Picture("skins-owned.png");
    ASSERT_TRUE(owned);
    EXPECT_TRUE(Near(At(*owned, 800, 360 + 40), "#FFF6E0")) << "the first card no longer shines";
    EXPECT_TRUE(Near(At(*owned, 800, 360 + 2 * 340 + 150), "#7CCB5B")) << "the third card's buy button";
}

// The story book at rest on the newest page, then halfway through turning back a page.
TEST_F(FormPicturesTest, StoryBook) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    Data().FinishedLevel = 8;
    Form<GameMain::MainForm>(UIFormId::Main)->OnClickStoryButton();
    ASSERT_TRUE(RunUntilShown(UIFormId::Story));
    std::optional<Engine::Image> resting = Picture("story.png");
    ASSERT_TRUE(resting);
    EXPECT_TRUE(Near(At(*resting, 540, 1500), "#FFF8E7")) << "the page";
    EXPECT_TRUE(Near(At(*resting, 170, 1720), "#FF9F1C")) << "the left arrow";

    Form<GameMain::StoryForm>(UIFormId::Story)->OnClickLeftButton();
    m_Driver->Run(15);
    std::optional<Engine::Image> turning = Picture("story-turning.png");
    ASSERT_TRUE(turning);
    EXPECT_TRUE(Near(At(*turning, 520, 1500), "#EAD3A4")) << "the turning page's free edge halfway across";
}

// The scene change's curtain over the menu, halfway shut: lines from both sides cover part of each row.
TEST_F(FormPicturesTest, SceneWipeHalfway) {
    ASSERT_TRUE(m_Driver) << "no offscreen GL ES 3.0 window";
    m_Game->Start();
    ASSERT_TRUE(RunUntilShown(UIFormId::Main));
    GameMain::UIExtension::OpenUIForm(m_UI->Manager(), UIFormId::SceneWait);
    m_Driver->Run(16);
    std::optional<Engine::Image> wipe = Picture("wipe-half.png");
    ASSERT_TRUE(wipe);
    int covered = 0, samples = 0;
    for (int y = 0; y < 1920; y += 40)
        for (int x = 0; x < 1080; x += 40, ++samples) covered += Near(At(*wipe, x, y), "#1E2A3A");
    // The line lengths are drawn from a seed of the clock's seconds, so how much is covered halfway varies.
    EXPECT_GT(covered, samples / 5) << "lines have come in";
    EXPECT_LT(covered, samples * 9 / 10) << "the menu still shows between them";
}

}  // namespace
}  // namespace FormsMenuTest
