// The skin list in the booted game: a card per skin showing it worn, owned, priced or locked from the saved
// skins; buying spends exactly the price (the counter rolls down, "zk_skin" is reported) and a tap wears an
// owned skin only. Taps go through the real input path.
#include <algorithm>
#include <map>
#include <sstream>

#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "forms_menu/MenuRig.h"
#include "game/ui/forms/CoinView.h"
#include "game/ui/forms/MainForm.h"
#include "game/ui/forms/RoleForm.h"
#include "game/ui/forms/RoleItem.h"

namespace FormsMenuTest {
namespace {

using GameMain::RoleForm;
using GameMain::RoleItem;
using GameMain::UIFormId;

// Opens the skin list from the menu and reads each card back as a short text, so a test can
// compare the whole list with one string. The list hands out visible cells only, so cards are
// looked up afresh after scrolling instead of being kept.
class RoleFormTest : public MenuRig {
protected:
    // Goes through the menu's button, so the main form must be open and uncovered. Returns null if
    // the list never opens, which callers assert on.
    RoleForm* OpenSkins() {
        Tap(*Find(*Form<GameMain::MainForm>(UIFormId::Main), "SkinButton"));
        EXPECT_TRUE(RunUntil([&] { return Form<RoleForm>(UIFormId::Role) != nullptr; }));
        Seconds(0.4f);
        return Form<RoleForm>(UIFormId::Role);
    }
    // Keyed by skin id, and holding only the cells visible now; a cell without a RoleItem is
    // skipped.
    std::map<int, RoleItem*> Cards() const {
        std::map<int, RoleItem*> cards;
        for (const auto& cell : Form<RoleForm>(UIFormId::Role)->ScrollList()->VisibleCells())
            if (auto* item = cell.Object->GetComponent<RoleItem>()) cards[item->Id()] = item;
        return cards;
    }
    // Scrolls to the index two below the id, so card 7 jumps to 5, while card 1 would give -1 and
    // is held at 0. The frame lets the list settle before its cells are read.
    RoleItem& Card(int id) {
        Form<RoleForm>(UIFormId::Role)->ScrollList()->JumpToCell(std::max(0, id - 2));
        Frame();
        RoleItem* card = Cards()[id];
        EXPECT_TRUE(card) << "card " << id << " shows";
        return *card;
    }
    static bool Shown(const RoleItem& card, const char* part) { return Find(card, part)->ActiveSelf(); }
    // W worn (frame) or -, then L locked, $ priced, O owned, then the text shown (name or price).
    static std::string Look(const RoleItem& card) {
        std::string look = Shown(card, "Frame") ? "W" : "-";
        // The mask is asked first, so a locked card reads L whatever its buy button does; owned is
        // what remains when neither shows.
        look += Shown(card, "Mask") ? "L" : Shown(card, "CoinButton") ? "$" : "O";
        // A priced card shows its price instead of its name: skin 2 reads "-$ 30" when priced and
        // "-L 骑士" when locked.
        const char* text = Shown(card, "CoinButton") ? "CoinButton/Price" : "Name";
        return look + " " + Find(card, text)->GetComponent<Engine::Text>()->GetText();
    }
    // Scrolls to each card in turn, so the list ends at card 7.
    std::string Looks() {
        std::ostringstream looks;
        for (int id = 1; id <= 7; ++id) looks << (id > 1 ? " | " : "") << Look(Card(id));
        return looks.str();
    }
    // Cuts off whatever the log puts before the event, so tests can compare whole lines.
    std::vector<std::string> SkinEvents() const {
        std::vector<std::string> lines;
        for (const std::string& line : m_Log.Lines())
            if (line.find("EventName:zk_skin") != std::string::npos)
                lines.push_back(line.substr(line.find("Event")));
        return lines;
    }
};

TEST_F(RoleFormTest, CardsShowTheSavedSkins) {
    struct Case {
        const char* Saved;
        std::vector<int> Unlocked, Owned;
        int Worn;
        const char* Looks;
    };
    // Unlocked and owned together decide the middle letter: in the third row skin 2 is unlocked
    // only and reads $, skin 3 is in both lists and reads O, and skin 4 is in neither and reads L.
    const Case cases[] = {
        {"a new game",
         {1},
         {1},
         1,
         "WO 冒险家 | -L 骑士 | -L 忍者 | -L 海盗 | -L 法师 | -L 宇航员 | -L 国王"},
        {"a skin unlocked by a win is priced",
         {1, 2},
         {1},
         1,
         "WO 冒险家 | -$ 30 | -L 忍者 | -L 海盗 | -L 法师 | -L 宇航员 | -L 国王"},
        {"a skin won by the video is owned",
         {1, 2, 3},
         {1, 3},
         1,
         "WO 冒险家 | -$ 30 | -O 忍者 | -L 海盗 | -L 法师 | -L 宇航员 | -L 国王"},
        {"the worn skin shines wherever it is",
         {1, 2, 3, 4, 5, 6, 7},
         {1, 7},
         7,
         "-O 冒险家 | -$ 30 | -$ 60 | -$ 80 | -$ 100 | -$ 120 | WO 国王"},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Saved);
        // Written before the list opens, so each row tests what the cards read from the saved data
        // on opening.
        Data().UnlockSkins = c.Unlocked;
        Data().OwnSkins = c.Owned;
        Data().CurrentSkin = c.Worn;
        ASSERT_TRUE(OpenSkins());
        EXPECT_EQ(Looks(), c.Looks);
        // The next round taps the menu's button again, so the list must be gone by then.
        Form<RoleForm>(UIFormId::Role)->Close(true);
        Frame();
    }
}

TEST_F(RoleFormTest, BuyingSpendsExactlyThePriceAndLeavesTheSkinToBeWorn) {
    BootToMenu();
    Data().UnlockSkins = {1, 7};
    // One coin short of the price of 150, to test the boundary from below.
    Data().AddCoin(149);
    ASSERT_TRUE(OpenSkins());
    Tap(*Find(Card(7), "CoinButton"));
    Frame();
    EXPECT_EQ(Look(Card(7)), "-$ 150") << "149 coins do not buy a skin of 150";
    EXPECT_EQ(Data().Coin, 149);

    // Now exactly 150, so the purchase must leave 0.
    Data().AddCoin(1);
    // As long as the two waits that follow the purchase below (0.5 + 0.7 s), so the counter has
    // caught up with 150 before it has to roll down.
    Seconds(1.2f);
    Tap(*Find(Card(7), "CoinButton"));
    Frame();
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_EQ(Data().OwnSkins, (std::vector<int>{1, 7}));
    EXPECT_EQ(Data().CurrentSkin, 1) << "bought, not worn";
    EXPECT_EQ(Look(Card(7)), "-O 国王");
    // Exactly one event: the refused try at 149 coins reported nothing. The 2 matches the skins
    // now owned, 1 and 7.
    EXPECT_THAT(SkinEvents(),
                testing::ElementsAre("EventName:zk_skin, skin_id_new:7, get_way:coin, skin_num_new:2, "));

    auto* coins = Find(*Form<RoleForm>(UIFormId::Role), "Header/Coins")->GetComponent<GameMain::CoinView>();
    Seconds(0.5f);
    // The saved coins are already 0 here; only the displayed number lags behind, strictly between
    // 0 and 150 halfway through.
    EXPECT_GT(coins->ShowCoin(), 0) << "the counter rolls down";
    EXPECT_LT(coins->ShowCoin(), 150);
    Seconds(0.7f);
    EXPECT_EQ(coins->ShowCoin(), 0);

    Tap(*Find(Card(7), "Portrait"));
    Frame();
    EXPECT_EQ(Data().CurrentSkin, 7);
    EXPECT_EQ(Look(Card(7)), "WO 国王");
    // The card worn before loses its frame in the same open list, without a reopening.
    EXPECT_EQ(Look(Card(1)), "-O 冒险家");
}

TEST_F(RoleFormTest, TappingALockedOrPricedCardChangesNothing) {
    BootToMenu();
    Data().UnlockSkins = {1, 2};
    // Far more than the 30 that skin 2 costs, so an unchanged balance can't be put down to a lack
    // of coins.
    Data().AddCoin(500);
    ASSERT_TRUE(OpenSkins());
    // Card 2 is unlocked but not owned, card 3 is still locked.
    for (int id : {2, 3}) {
        Tap(*Find(Card(id), "Portrait"));
        Frame();
        EXPECT_EQ(Data().CurrentSkin, 1) << "card " << id;
    }
    EXPECT_EQ(Data().Coin, 500) << "only the buy button buys";
    EXPECT_EQ(Looks(), "WO 冒险家 | -$ 30 | -L 忍者 | -L 海盗 | -L 法师 | -L 宇航员 | -L 国王");
}

}  // namespace
}  // namespace FormsMenuTest
