// The coin counter on the main menu: it rolls to the purse over a second after every change, ignores a
// purchase that failed, and shows the purse at once when it comes back from being hidden.
#include "engine/ui/Text.h"
#include "forms_menu/MenuRig.h"
#include "game/ui/forms/CoinView.h"
#include "game/ui/forms/MainForm.h"

namespace FormsMenuTest {
namespace {

using GameMain::UIFormId;

// The constructor boots to the menu, so the tests start with an empty purse. Menu and View look
// the form up on each call because some tests close and reopen it; View and Shown need it open.
class CoinViewTest : public MenuRig {
protected:
    CoinViewTest() { BootToMenu(); }
    GameMain::MainForm* Menu() const { return Form<GameMain::MainForm>(UIFormId::Main); }
    GameMain::CoinView& View() const { return *Find(*Menu(), "Coins")->GetComponent<GameMain::CoinView>(); }
    std::string Shown() const {
        return Find(*Menu(), "Coins/Count")->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(CoinViewTest, RollsToThePurseOverOneSecond) {
    EXPECT_EQ(Shown(), "0");
    Data().AddCoin(100);
    // A roll lasts one second; the extra tenth covers the frame that delivers the change.
    Seconds(1.1f);
    ASSERT_EQ(Shown(), "100");

    Data().AddCoin(30);
    Frame();  // the change is delivered with the event queue
    Seconds(0.5f);
    EXPECT_GT(View().ShowCoin(), 100);
    EXPECT_LT(View().ShowCoin(), 130) << "half-way through the roll";
    EXPECT_EQ(Shown(), std::to_string(View().ShowCoin())) << "every step is shown";
    // 0.5 + 0.55 seconds takes the roll just past its end.
    Seconds(0.55f);
    EXPECT_EQ(Shown(), "130");

    EXPECT_TRUE(Data().ExpenseCoin(30));
    Seconds(1.1f);
    EXPECT_EQ(Shown(), "100") << "spending rolls it down";
}

TEST_F(CoinViewTest, AFailedPurchaseMovesNothing) {
    Data().AddCoin(9);
    Seconds(1.1f);
    EXPECT_FALSE(Data().ExpenseCoin(10));
    Frame();
    // The text alone would miss a roll from 9 to 9, so the tween itself is checked, after a frame
    // that would have delivered a queued change.
    EXPECT_FALSE(m_Tweens->IsTweening(View()));
    EXPECT_EQ(Shown(), "9");
}

TEST_F(CoinViewTest, OverlappingRollsEndOnThePurse) {
    Data().AddCoin(50);
    Seconds(0.4f);
    // Arrives 0.4 seconds into the previous roll, as does the next one, so two rolls are overtaken
    // before the last runs out at 50 + 50 + 20.
    Data().AddCoin(50);
    Seconds(0.4f);
    Data().AddCoin(20);
    Seconds(1.1f);
    EXPECT_EQ(Shown(), "120");
}

TEST_F(CoinViewTest, AHiddenCounterShowsThePurseAtOnceWhenItReturns) {
    Data().AddCoin(100);
    Seconds(1.1f);
    Menu()->Close(true);
    Data().AddCoin(30);
    Seconds(0.2f);
    ASSERT_TRUE(GameMain::UIExtension::OpenUIForm(m_UI->Manager(), UIFormId::Main));
    ASSERT_TRUE(Menu());
    // Read without running a frame, so the purse must be shown by the opening itself.
    EXPECT_EQ(Shown(), "130");
    Seconds(1.1f);
    EXPECT_EQ(Shown(), "130") << "no change was queued while it was hidden";
}

TEST_F(CoinViewTest, ARollCutShortByHidingDoesNotOverwriteThePurseLater) {
    Data().AddCoin(30);
    Seconds(0.3f);
    Menu()->Close(true);
    Data().AddCoin(20);
    ASSERT_TRUE(GameMain::UIExtension::OpenUIForm(m_UI->Manager(), UIFormId::Main));
    ASSERT_TRUE(Menu());
    EXPECT_EQ(Shown(), "50");
    // Longer than the 0.7 seconds the first roll had left, so a surviving roll would have written
    // 30 by now.
    Seconds(1.1f);
    EXPECT_EQ(Shown(), "50") << "the roll to 30 ended when the counter was hidden";
}

}  // namespace
}  // namespace FormsMenuTest
