// The story book in the booted game over a small story table of its own: it opens on the newest page the
// progress unlocks, the arrows follow the page, a turn either way keeps both arrows inert until the turn
// animation's end, and a page without a row closes the book.
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "forms_menu/MenuRig.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRStory.h"
#include "game/ui/forms/MainForm.h"
#include "game/ui/forms/StoryForm.h"

namespace FormsMenuTest {
namespace {

using GameMain::StoryForm;
using GameMain::UIFormId;

// Three pages, unlocked once levels 0, 5 and 10 are finished.
constexpr std::string_view ThreePages =
    "\t1\tA\t第一页\t甲\t0\n"
    "\t2\tB\t第二页\t乙\t5\n"
    "\t3\tC\t第三页\t丙\t10\n";

// Every test boots to the menu first, swaps in its own story table, and then opens the book
// through the main form's button. The readers below look the form up anew and dereference it, so
// they may be called only while the book is open.
class StoryFormTest : public MenuRig {
protected:
    // Runs after the boot and before the book opens, since the rows decide its pages. Empty text
    // leaves a table without rows, which the last test relies on.
    void UseStories(std::string_view text) {
        Framework::DataTableManager& tables = *GameMain::GameEntry::DataTable();
        tables.DestroyDataTable<GameMain::DRStory>();
        auto& table = tables.CreateDataTable<GameMain::DRStory>();
        table.ParseData("Story.txt", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // The progress is set before the tap because it decides the opening page. The form appears on
    // a later frame, and the extra 0.4 s lets it settle. The result is null if the form has closed
    // itself by then, so callers that need the book assert it.
    StoryForm* OpenBook(int finishedLevel) {
        Data().FinishedLevel = finishedLevel;
        Tap(*Find(*Form<GameMain::MainForm>(UIFormId::Main), "StoryButton"));
        RunUntil([&] { return Form<StoryForm>(UIFormId::Story) != nullptr; });
        Seconds(0.4f);
        return Form<StoryForm>(UIFormId::Story);
    }
    std::string TextOf(const char* path) const {
        return Find(*Form<StoryForm>(UIFormId::Story), path)->GetComponent<Engine::Text>()->GetText();
    }
    bool Active(const char* button) const {
        return Find(*Form<StoryForm>(UIFormId::Story), button)
            ->GetComponent<Engine::Button>()
            ->Interactable();
    }
    // The resting page: "title n/N" and which arrows act, "<" and ">" or "-".
    std::string Resting() const {
        // With page 2 of 3 showing and only the left arrow acting, this gives "第二页 2/3 <-". The
        // "2/3" comes whole from the form's own page text.
        return TextOf("Book/Page/Title") + " " + TextOf("Book/Page/Page") + " " +
               (Active("LeftButton") ? "<" : "-") + (Active("RightButton") ? ">" : "-");
    }
    bool Turning() const { return Find(*Form<StoryForm>(UIFormId::Story), "Book/TurnPage")->ActiveSelf(); }
    std::string TurningPage() const {
        return TextOf("Book/TurnPage/Title") + " " + TextOf("Book/TurnPage/Page");
    }
};

TEST_F(StoryFormTest, OpensOnTheNewestUnlockedPage) {
    BootToMenu();
    UseStories(ThreePages);
    struct Case {
        int FinishedLevel;
        const char* Resting;
    } cases[] = {
        {0, "第一页 1/3 --"}, {4, "第一页 1/3 --"},  {5, "第二页 2/3 <-"},
        {7, "第二页 2/3 <-"}, {10, "第三页 3/3 <-"}, {24, "第三页 3/3 <-"},
    };
    // Thresholds are inclusive: 4 finished levels still give page 1, 5 give page 2, and 10 or more
    // give page 3. The total stays 3 even while pages are locked, and the right arrow is inert on
    // the newest unlocked page.
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenBook(c.FinishedLevel)) << c.FinishedLevel;
        EXPECT_EQ(Resting(), c.Resting) << "finished " << c.FinishedLevel;
        EXPECT_FALSE(Turning());
        // The old form has to be gone before the next round, or OpenBook's wait would find it and
        // return at once.
        Form<StoryForm>(UIFormId::Story)->Close(true);
        Frame();
    }
}

TEST_F(StoryFormTest, ATurnKeepsBothArrowsInertUntilItEnds) {
    BootToMenu();
    UseStories(ThreePages);
    ASSERT_TRUE(OpenBook(10));
    StoryForm& book = *Form<StoryForm>(UIFormId::Story);

    Tap(*Find(book, "LeftButton"));
    EXPECT_EQ(Resting(), "第二页 2/3 --") << "the previous page lies under the turning one at once";
    EXPECT_TRUE(Turning());
    EXPECT_EQ(TurningPage(), "第三页 3/3") << "the old page turns away";
    Seconds(0.3f);
    // This tap falls inside the turn. Were it accepted, the book would move on to story 1.
    Tap(*Find(book, "LeftButton"));
    EXPECT_EQ(book.CurrentStoryId(), 2) << "a tap during the turn does nothing";
    Seconds(0.3f);
    EXPECT_FALSE(Turning());
    // Page 2 has a page on both sides, as 10 finished levels unlock page 3 too, so both arrows act
    // again.
    EXPECT_EQ(Resting(), "第二页 2/3 <>");

    Tap(*Find(book, "RightButton"));
    EXPECT_EQ(Resting(), "第二页 2/3 --") << "the old page stays until the new one has landed";
    EXPECT_EQ(TurningPage(), "第三页 3/3") << "the new page turns in";
    Seconds(0.3f);
    EXPECT_EQ(Resting(), "第二页 2/3 --");
    Seconds(0.3f);
    EXPECT_FALSE(Turning());
    EXPECT_EQ(Resting(), "第三页 3/3 <-");
}

TEST_F(StoryFormTest, APageWithoutARowClosesTheBook) {
    BootToMenu();
    UseStories("");
    // The newest id falls back to 1 when no row matches; with ThreePages, 7 finished levels would
    // give 2.
    EXPECT_EQ(StoryForm::GetNewestStoryId(7), 1);
    OpenBook(7);
    Frame();
    EXPECT_FALSE(Has(UIFormId::Story));
}

}  // namespace
}  // namespace FormsMenuTest
