// The chapter list in the booted game: each card shows its slots as passed, current or locked from the
// saved progress, the list opens near the current chapter, a slot's button starts its level (only where
// the list shows it), a lock shakes when tapped and the close button fades the list out.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "forms_menu/MenuRig.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/forms/ChapterForm.h"
#include "game/ui/forms/ChapterItem.h"
#include "game/ui/forms/MainForm.h"

namespace FormsMenuTest {
namespace {

using GameMain::ChapterForm;
using GameMain::ChapterItem;
using GameMain::UIFormId;

// Writes a colour the way the cell's JSON does, with upper-case digits, so the two compare as
// text. Channels must lie in 0 to 1: 0.5 * 255 = 127.5 rounds to 128, written 80. The eight
// characters hold the #, six digits and the terminator.
std::string Hex(Engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// The colour of one of the card's pictures, as the shipped cell authors it.
std::string ShippedLook(const std::string& field) {
    std::ifstream file(std::string(PINFALL_SOURCE_ASSET_DIR) + "/GameMain/UI/UIItems/ChapterItem.json");
    std::stringstream text;
    text << file.rdbuf();
    // The two flags make bad JSON throw and let comments in the file pass. The document is const,
    // so [] does not add a missing key: field and its Color must exist in the cell.
    const nlohmann::json cell = nlohmann::json::parse(text.str(), nullptr, true, true);
    for (const auto& component : cell["components"])
        if (component["type"] == "ChapterItem") return component[field]["Color"].get<std::string>();
    return {};
}

class ChapterFormTest : public MenuRig {
protected:
    // Goes through the real button, so the main form must be open, and the saved data must be set
    // beforehand because the cards are filled on opening. The extra 0.4 seconds let the form
    // settle before it is read or tapped. Returns null if the form did not appear, which callers
    // assert on.
    ChapterForm* OpenChapters() {
        Tap(*Find(*Form<GameMain::MainForm>(UIFormId::Main), "ChapterButton"));
        EXPECT_TRUE(RunUntil([&] { return Form<ChapterForm>(UIFormId::Chapter) != nullptr; }));
        Seconds(0.4f);
        return Form<ChapterForm>(UIFormId::Chapter);
    }
    // Holds just the cards in view, so at() throws for a chapter scrolled away. The list reuses
    // its cells, so fetch the map again after reopening.
    std::map<int, ChapterItem*> Cards(const ChapterForm& form) const {
        std::map<int, ChapterItem*> cards;
        for (const auto& cell : form.ScrollList()->VisibleCells())
            if (auto* item = cell.Object->GetComponent<ChapterItem>()) cards[item->SelfChapter()] = item;
        return cards;
    }
    // Slots count from 1, and part may be a deeper path such as Open/Number. The path must exist,
    // as the result is dereferenced.
    static Engine::SceneObject& Slot(const ChapterItem& card, int slot, const char* part) {
        return *Find(card, "Slots/Slot" + std::to_string(slot) + "/" + part);
    }
    // One letter a slot: P passed, C the level to play next, L locked; then "+" or "-" for the card's
    // reachable or locked background.
    std::string Shown(const ChapterItem& card) const {
        // With 6 levels finished, chapter 2 reads PPCL+. Anything unexpected becomes a question
        // mark, which matches no expected text, so a wrong colour fails the comparison.
        std::string shown;
        for (int slot = 1; slot <= 4; ++slot) {
            const bool open = Slot(card, slot, "Open").ActiveSelf(),
                       locked = Slot(card, slot, "Lock").ActiveSelf();
            // Exactly one of the two pictures should be showing; both or neither is an error.
            if (open == locked) {
                shown += '?';
                continue;
            }
            const std::string colour =
                Hex(Slot(card, slot, "Open").GetComponent<Engine::UIImage>()->GetColor());
            // Passed and current slots both show the Open picture and differ in colour alone.
            shown += locked ? 'L' : colour == m_Passed ? 'P' : colour == m_Current ? 'C' : '?';
        }
        const std::string bg = Hex(Find(card, "Bg")->GetComponent<Engine::UIImage>()->GetColor());
        return shown + (bg == m_Reachable ? "+" : bg == m_Locked ? "-" : "?");
    }

    // Read from the shipped cell and not written out here, so restyling the cards does not break
    // the tests.
    const std::string m_Passed = ShippedLook("m_PassedLevelBg");
    const std::string m_Current = ShippedLook("m_CurLevelBg");
    const std::string m_Reachable = ShippedLook("m_UnlockedBg");
    const std::string m_Locked = ShippedLook("m_LockedBg");
};

// Cards lists just the chapters a case checks; others may be in view too.
struct Progress {
    int Finished;
    int Current;
    std::map<int, std::string> Cards;  // chapter: what its card shows
};

class ChapterCardsTest : public ChapterFormTest, public testing::WithParamInterface<Progress> {};

TEST_P(ChapterCardsTest, CardsShowTheSavedProgress) {
    BootToMenu();
    Data().FinishedLevel = GetParam().Finished;
    Data().CurrentLevel = GetParam().Current;
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    const std::map<int, ChapterItem*> cards = Cards(*form);
    for (const auto& [chapter, expected] : GetParam().Cards) {
        ASSERT_TRUE(cards.count(chapter)) << "chapter " << chapter << " is in view";
        EXPECT_EQ(Shown(*cards.at(chapter)), expected) << "chapter " << chapter;
    }
    // Covers the cards in view, not just the expected ones. Levels run on across chapters in
    // fours: chapter 2, slot 3 is 4 * 2 - 4 + 3 = 7. Locked slots are skipped because their Open
    // part is hidden.
    for (const auto& [chapter, card] : cards)
        for (int slot = 1; slot <= 4; ++slot)
            if (Slot(*card, slot, "Open").ActiveSelf()) {
                EXPECT_EQ(Slot(*card, slot, "Open/Number").GetComponent<Engine::Text>()->GetText(),
                          std::to_string(4 * chapter - 4 + slot))
                    << "chapter " << chapter << " slot " << slot;
            }
}

// A new game; a chapter just completed, where level 5 opens chapter 2 although the current level
// is still 4; a chapter half done; and all 24 levels won, where no slot is left to play next and
// the list opens far enough down to show chapters 3 to 6.
INSTANTIATE_TEST_SUITE_P(
    Progress, ChapterCardsTest,
    testing::Values(Progress{0, 0, {{1, "CLLL+"}, {2, "LLLL-"}, {3, "LLLL-"}, {4, "LLLL-"}}},
                    Progress{4, 4, {{1, "PPPP+"}, {2, "CLLL+"}, {3, "LLLL-"}}},
                    Progress{6, 7, {{1, "PPPP+"}, {2, "PPCL+"}, {3, "LLLL-"}}},
                    Progress{24, 24, {{3, "PPPP+"}, {4, "PPPP+"}, {5, "PPPP+"}, {6, "PPPP+"}}}));

TEST_F(ChapterFormTest, OpensAtTheCurrentChapterAndRefillsItsCardsOnEveryOpening) {
    // Level 21 is in chapter 6, cell 5 counted from 0, and the list opens two cells above it.
    // Level 11, in chapter 3, therefore opens at cell 0, and no level at all must not give a
    // negative cell.
    EXPECT_EQ(ChapterForm::OpeningCell(21), 3);
    EXPECT_EQ(ChapterForm::OpeningCell(11), 0);
    EXPECT_EQ(ChapterForm::OpeningCell(0), 0);

    BootToMenu();
    // The current level decides where the list opens, while the finished level decides the marks.
    // With nothing finished, chapter 1 still reads CLLL+.
    Data().CurrentLevel = 11;
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ScrollList()->ScrollOffset(), 0) << "the first card at the top";
    EXPECT_EQ(Shown(*Cards(*form).at(1)), "CLLL+");

    form->Close(true);
    Data().FinishedLevel = 4;
    form = OpenChapters();
    ASSERT_TRUE(form);
    EXPECT_EQ(Shown(*Cards(*form).at(1)), "PPPP+") << "a reused card shows the progress made since";

    form->Close(true);
    Data().CurrentLevel = 21;
    form = OpenChapters();
    ASSERT_TRUE(form);
    EXPECT_GT(form->ScrollList()->ScrollOffset(), 0) << "scrolled down towards the fourth card";
    EXPECT_TRUE(Cards(*form).count(4));
}

// Level is written out by hand, so the test does not repeat the form's own arithmetic.
struct LevelButton {
    int Chapter, Slot;
    int Level;
    bool Newest;  // the newest level's start is reported, a replay's is not
};

class LevelButtonTest : public ChapterFormTest, public testing::WithParamInterface<LevelButton> {};

TEST_P(LevelButtonTest, StartsItsLevelThroughTheSceneChange) {
    BootToMenu();
    // Makes level 5 the newest, so level 3 is a replay.
    Data().FinishedLevel = 4;
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    Tap(Slot(*Cards(*form).at(GetParam().Chapter), GetParam().Slot, "Open"));
    ASSERT_TRUE(RunUntil([&] { return Procedure() == "GameMain::ProcedureChangeScene"; }, 5));
    EXPECT_EQ(Data().CurrentLevel, GetParam().Level);
    // The comma after the number keeps level 5 from matching a level such as 50.
    const auto started = testing::Contains(testing::HasSubstr(
        "zk_level_start, level_id_new:" + std::to_string(GetParam().Level) + ", start_type:normal"));
    if (GetParam().Newest)
        EXPECT_THAT(m_Log.Lines(), started);
    else
        EXPECT_THAT(m_Log.Lines(), testing::Not(started));
}

INSTANTIATE_TEST_SUITE_P(Slots, LevelButtonTest,
                         testing::Values(LevelButton{2, 1, 5, true}, LevelButton{1, 3, 3, false}));

// The header off, so that nothing but the list's own mask stands between the finger and a card that is
// scrolled half out of the list.
TEST_F(ChapterFormTest, ALevelButtonHalfOutOfTheListStartsItsLevelOnlyFromItsHalfInside) {
    BootToMenu();
    Data().FinishedLevel = 4;
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    Find(*form, "Header")->SetActive(false);
    const Engine::Vec2 screen = m_UI->System().ScreenSize();
    // Gives an object's rectangle on the screen, not cut by a mask. EXPECT cannot leave the
    // lambda, so a failed layout yields an empty rectangle.
    auto screenRect = [&](const Engine::SceneObject& object) {
        std::optional<Engine::UIFrame> frame = Engine::UILayout::Resolve(object, screen);
        EXPECT_TRUE(frame);
        return frame ? Engine::RectMask::Clip(*frame, std::nullopt) : Engine::Rect{};
    };
    const Engine::Rect list = screenRect(form->ScrollList()->Owner());
    const Engine::SceneObject& button = Slot(*Cards(*form).at(2), 1, "Open");
    Engine::Rect slot = screenRect(button);
    // Scrolls the button's middle up onto the list's top edge.
    form->ScrollList()->OnDrag({{}, {0, list.y + list.height - slot.Center().y}, {}});
    // The drag moved the button, so its rectangle has to be resolved again.
    slot = screenRect(button);
    // Had the list stopped short, the two taps below would not fall on either side of its edge.
    ASSERT_NEAR(slot.Center().y, list.y + list.height, 1) << "the list scrolled that far";

    const auto sceneChange = [&] { return Procedure() == "GameMain::ProcedureChangeScene"; };
    // Screen y grows upwards, so three quarters of the height is above the list and one quarter is
    // inside it. The outside tap comes first because the inside one leaves the menu.
    Tap(Engine::Vec2{slot.Center().x, slot.y + slot.height * 0.75f});
    EXPECT_FALSE(RunUntil(sceneChange, 5)) << "the half above the list is cut away";
    Tap(Engine::Vec2{slot.Center().x, slot.y + slot.height * 0.25f});
    ASSERT_TRUE(RunUntil(sceneChange, 5));
    EXPECT_EQ(Data().CurrentLevel, 5);
}

TEST_F(ChapterFormTest, ATappedLockShakesWithItsSoundAndStartsNothing) {
    // Set before booting, so the menu runs with sound from the start.
    GameMain::SoundService sound(m_Game->Sound());
    m_Game->SetSoundService(&sound);
    BootToMenu();
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    Engine::SceneObject& lock = Slot(*Cards(*form).at(1), 3, "Lock");
    ASSERT_TRUE(lock.ActiveInHierarchy());
    // Signed, so the loop below takes the absolute value.
    auto degrees = [&] { return lock.GetTransform().LocalRotation().ZAngle(); };
    Tap(lock);
    float swing = 0;
    // The lock swings to and fro and may be near upright in a given frame, so the largest angle
    // over the whole shake is kept. Half the full swing is enough, as the peak can fall between
    // two frames.
    for (float t = 0; t < ChapterItem::ShakeSeconds; t += Dt) {
        Frame();
        swing = std::max(swing, std::fabs(degrees()));
    }
    EXPECT_GT(swing, ChapterItem::ShakeDegrees / 2);
    Seconds(0.1f);
    EXPECT_NEAR(degrees(), 0, 1e-3f) << "upright again";
    EXPECT_EQ(Procedure(), "GameMain::ProcedureMenu");
    // The lock's sound has its row and its file.
    EXPECT_THAT(m_Log.Lines(), testing::Not(testing::Contains(testing::HasSubstr("Locked"))));
    EXPECT_THAT(m_Log.Lines(), testing::Not(testing::Contains(testing::HasSubstr("UI sound"))));
    // The service is a local of this test, so the game must let go of it before it is destroyed.
    m_Game->SetSoundService(nullptr);
}

// The form must outlast the first 0.15 seconds and be gone by 0.45, with the menu still open
// beneath it.
TEST_F(ChapterFormTest, CloseFadesTheListOut) {
    BootToMenu();
    ChapterForm* form = OpenChapters();
    ASSERT_TRUE(form);
    Tap(*Find(*form, "Header/CloseButton"));
    Seconds(0.15f);
    EXPECT_TRUE(Has(UIFormId::Chapter)) << "still fading out";
    Seconds(0.3f);
    EXPECT_FALSE(Has(UIFormId::Chapter));
    EXPECT_TRUE(Has(UIFormId::Main));
}

}  // namespace
}  // namespace FormsMenuTest
