// The end-of-game form in the running game: the success form of the last level leads there, the cover
// unrolls from its top edge before the buttons fade in, Restart plays level 1 again and the chat button
// hands the group's address to the opener.
#include <gmock/gmock.h>

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "forms_results/ResultRig.h"
#include "game/datatables/DRLevel.h"
#include "game/shell/Constant.h"
#include "game/ui/results/FinishAllForm.h"

namespace ResultsTest {
namespace {

using GameMain::UIFormId;

// The helpers fetch the live components of the open end form on each call, so the tests read the
// animation as it stands at that moment. They throw through Part while the form is not open.
class FinishAllFormTest : public ResultRig {
protected:
    void SetUp() override { Start(); }

    Engine::RectTransform& Cover() const {
        return *Part(UIFormId::FinishAll, "Cover").GetComponent<Engine::RectTransform>();
    }
    // Taking the anchored position as the cover's centre, the top lies half a height above it. For
    // the edge to stay at 810 the centre must sink as the cover grows: at a height of 560 it lies
    // at 810 - 280 = 530.
    float CoverTop() const { return Cover().AnchoredPosition().y + Cover().SizeDelta().y / 2; }
    Engine::CanvasGroup& Buttons() const {
        return *Part(UIFormId::FinishAll, "Buttons").GetComponent<Engine::CanvasGroup>();
    }
};

TEST_F(FinishAllFormTest, TheLastLevelsNextLeadsHereAndRestartPlaysLevelOneAgain) {
    // Level 1 is the last level of this table.
    ReplaceRows<GameMain::DRLevel>("\t1\tTest\tLevel1\t25\t10\n");
    Data().CurrentLevel = 1;
    Open(UIFormId::Success);
    // Gives the Next button time to grow in before it is tapped.
    RunSeconds(4.1);
    // With no row after level 1, Next has no level to go to and opens the end form instead.
    Tap(UIFormId::Success, "Next/NextButton");
    ASSERT_TRUE(RunUntil([&] { return Has(UIFormId::FinishAll); }, 10));
    EXPECT_TRUE(Has(UIFormId::Success)) << "the success form stays open beneath";
    EXPECT_EQ(Data().FinishedLevel, 1);

    // Restart is inert until the cover has unrolled, so the tap has to wait for that.
    RunSeconds(2);
    Data().CurrentLevel = 7;  // whatever it was, Restart starts from the first level
    Tap(UIFormId::FinishAll, "Buttons/RestartButton");
    EXPECT_FALSE(Has(UIFormId::Success)) << "closed at once";
    EXPECT_TRUE(Has(UIFormId::FinishAll)) << "fading out";
    EXPECT_EQ(Data().CurrentLevel, 1);
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureChangeScene"; }, 5));
    ASSERT_TRUE(RunUntil([&] { return Current() == "GameMain::ProcedureGame"; }));
    EXPECT_FALSE(Has(UIFormId::FinishAll));
    EXPECT_THAT(EventLines("zk_level_start"),
                testing::Contains("EventName:zk_level_start, level_id_new:1, start_type:normal, "))
        << "a chosen level always reports its start";
}

TEST_F(FinishAllFormTest, TheCoverUnrollsDownFromItsTopEdgeThenFadesAsTheButtonsFadeIn) {
    Open(UIFormId::FinishAll);
    // 260 + 550 = 810, the authored centre plus half the authored height.
    const float top = 260 + 1100 / 2.0f;  // as authored
    EXPECT_NEAR(CoverTop(), top, 0.01f);
    EXPECT_LT(Cover().SizeDelta().y, 60) << "rolled up";
    EXPECT_FALSE(Buttons().Interactable());
    EXPECT_EQ(Buttons().Alpha(), 0);
    RunSeconds(0.4);
    // The height runs evenly from 20 to 1100, so half-way is 560. The tolerance of 40 allows for
    // time advancing in whole frames.
    EXPECT_NEAR(Cover().SizeDelta().y, (20 + 1100) / 2.0f, 40) << "half-way after half the time";
    EXPECT_NEAR(CoverTop(), top, 0.01f) << "the top edge stays put";
    Tap(UIFormId::FinishAll, "Buttons/RestartButton");
    EXPECT_EQ(Data().CurrentLevel, 1) << "no restart yet: the buttons are inert";
    EXPECT_EQ(Current(), "GameMain::ProcedureGame");

    // 0.85 s after the opening the unrolling is over and the buttons already take taps, although
    // their fade may still be running.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Cover().SizeDelta().y, 1100);
    EXPECT_TRUE(Buttons().Interactable());
    // By about 1.9 s both fades have ended: buttons opaque, cover fully transparent.
    RunSeconds(1.05);
    EXPECT_FLOAT_EQ(Buttons().Alpha(), 1);
    EXPECT_FLOAT_EQ(Part(UIFormId::FinishAll, "Cover").GetComponent<Engine::UIImage>()->GetColor().a, 0);
}

TEST_F(FinishAllFormTest, TheChatButtonHandsTheGroupsAddressToTheOpener) {
    std::vector<std::string> opened;
    Open(UIFormId::FinishAll);
    // The opener is replaced before the tap, so the address lands in the list. The lambda holds
    // that list by reference and must not be called after this test body ends.
    Form<GameMain::FinishAllForm>(UIFormId::FinishAll)->SetLinkOpener([&](std::string_view address) {
        opened.emplace_back(address);
        return true;
    });
    RunSeconds(2);
    Tap(UIFormId::FinishAll, "Buttons/QQButton");
    // Exactly one address is expected, so a tap that opened it twice would fail too.
    EXPECT_THAT(opened, testing::ElementsAre(std::string(GameMain::Constant::Game::QQGroupURL)));
}

}  // namespace
}  // namespace ResultsTest
