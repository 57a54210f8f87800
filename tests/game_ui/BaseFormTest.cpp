// The form base as the game uses it: drawing order inside a group's band, the single-instance rule of the
// form table, closing with and without the fade, and a close that interrupts the fade-in.
#include <gmock/gmock.h>

#include "framework_scene/LogCapture.h"
#include "game/ui/BaseForm.h"
#include "game/ui/UIExtension.h"
#include "game_ui/FormRig.h"

namespace GameUITest {
namespace {

using GameMain::BaseForm;
using GameMain::UIExtension;
using GameMain::UIFormId;

class BaseFormTest : public FormRig {
protected:
    BaseForm& OpenMain() {
        std::optional<int> serial = UIExtension::OpenUIForm(m_Manager, UIFormId::Main);
        EXPECT_TRUE(serial);
        // One frame delivers the load of a new instance; a pooled one is already open by then, and
        // the frame only moves its fade on.
        Frame();
        auto* form = dynamic_cast<BaseForm*>(m_Manager.GetUIForm(serial.value_or(0)));
        EXPECT_TRUE(form);
        return *form;
    }
    float Alpha(const BaseForm& form) const { return form.GetCanvasGroup()->Alpha(); }
};

TEST_F(BaseFormTest, AFormDrawsInItsGroupsBandAndItsNestedCanvasesKeepTheirOffsets) {
    m_Assets.Write("GameMain/UI/UIForms/Plain.json", R"({"components": [{"type": "BaseForm"}]})");
    m_Assets.Write("GameMain/UI/UIForms/Layered.json", R"({"name": "Layered", "components": [
        {"type": "Canvas", "m_SortingOrder": 5}, {"type": "BaseForm"}],
        "children": [{"name": "Badge", "components": [
            {"type": "Canvas", "m_OverrideSorting": true, "m_SortingOrder": 7}]}]})");
    // Opened first to take place 1 in the group, so that Layered lands at 2 and has somewhere to
    // drop to.
    std::optional<int> plain = m_Manager.OpenUIForm(FormPath("Plain"), "Top");
    std::optional<int> layered = m_Manager.OpenUIForm(FormPath("Layered"), "Top");
    Frame();
    auto& form = dynamic_cast<BaseForm&>(*m_Manager.GetUIForm(*layered));
    Engine::Canvas& badge =
        *form.Owner().GetTransform().Find("Badge")->Owner().GetComponent<Engine::Canvas>();
    // The order 5 that the template gives the form's own canvas is kept as an offset and is not
    // overwritten by the computed depth.
    EXPECT_EQ(form.OriginalDepth(), 5);
    EXPECT_EQ(form.DepthInUIGroup(), 2);
    // Group depth times 10000, place in the group times 100, plus the form's own offset: 10205
    // here. The badge's 7 lies 2 above the form's 5, so it follows at 10207.
    EXPECT_EQ(form.Depth(), 10000 * 1 + 100 * 2 + 5);
    EXPECT_EQ(badge.SortingOrder(), form.Depth() + 2);
    m_Manager.CloseUIForm(*plain);
    EXPECT_EQ(form.Depth(), 10105) << "one place down when the form below it goes";
    // Still exactly 2 above the form after a second depth change, so offsets do not add up from
    // one change to the next.
    EXPECT_EQ(badge.SortingOrder(), 10107);
    m_Manager.GetUIGroup("Top")->SetDepth(2);
    EXPECT_EQ(form.Depth(), 20105);
    // The group's own canvas takes just the start of the band, 2 times 10000, below the forms in
    // it.
    EXPECT_EQ(m_Manager.GetUIGroup("Top")->Root()->GetComponent<Engine::Canvas>()->SortingOrder(), 20000);
}

TEST_F(BaseFormTest, ASingleInstanceFormOpensOnceWhetherLoadingOrOpen) {
    std::optional<int> first = UIExtension::OpenUIForm(m_Manager, UIFormId::Main);
    EXPECT_TRUE(first);
    // No frame has run yet, so the rule has to count forms still loading; otherwise two quick
    // requests would open two instances.
    EXPECT_FALSE(UIExtension::OpenUIForm(m_Manager, UIFormId::Main)) << "while the first is loading";
    Frame();
    EXPECT_FALSE(UIExtension::OpenUIForm(m_Manager, UIFormId::Main)) << "while the first is open";
    EXPECT_EQ(m_Manager.GetAllLoadedUIForms().size(), 1u);
    EXPECT_TRUE(UIExtension::HasUIForm(m_Manager, UIFormId::Main));
    EXPECT_TRUE(UIExtension::HasUIForm(m_Manager, UIFormId::Main, "Default"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_Manager, UIFormId::Main, "Top"));
    // An unknown group simply gives no form.
    EXPECT_FALSE(UIExtension::GetUIForm(m_Manager, UIFormId::Main, "Nowhere"));
    EXPECT_EQ(UIExtension::GetUIForm(m_Manager, UIFormId::Main), m_Manager.GetUIForm(*first));
}

TEST_F(BaseFormTest, AnIdWithoutATableRowOpensNothingWithAWarning) {
    FrameworkTest::LogCapture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(m_Manager, 42));
    EXPECT_FALSE(UIExtension::HasUIForm(m_Manager, 42));
    // Only one line for two calls: opening warns about the missing row, while asking whether the
    // form is there stays silent.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("warning: Can not load UI form '42' from data table."));
}

TEST_F(BaseFormTest, CloseWithoutFadeIsAtOnceAndWithFadeAfterTheFadeTime) {
    BaseForm& form = OpenMain();
    // Twenty frames at 1/60 s are about 0.33 s, just over the 0.3 s fade.
    Frames(20);
    EXPECT_EQ(Alpha(form), 1) << "faded in";
    form.Close(true);
    EXPECT_FALSE(UIExtension::HasUIForm(m_Manager, UIFormId::Main)) << "gone in the same frame";

    BaseForm& again = OpenMain();
    EXPECT_EQ(&again, &form) << "the closed instance is reused";
    Frames(20);
    again.Close();
    // 15 frames are 0.25 s, inside the fade, and the 3 more below bring it to 18 frames, or 0.3 s,
    // when the form must be gone.
    Frames(15);
    EXPECT_TRUE(UIExtension::HasUIForm(m_Manager, UIFormId::Main)) << "still fading out at 0.25 s";
    EXPECT_GT(Alpha(again), 0);
    EXPECT_TRUE(again.Available()) << "a form fading out is still open";
    Frames(3);
    EXPECT_FALSE(UIExtension::HasUIForm(m_Manager, UIFormId::Main)) << "closed by 0.3 s";
}

TEST_F(BaseFormTest, AFormHiddenUnderAPausingFormClosesAtOnce) {
    BaseForm& menu = OpenMain();
    m_Assets.Write("GameMain/UI/UIForms/Modal.json", R"({"components": [{"type": "BaseForm"}]})");
    // The last argument asks for the forms below to be paused, which hides the menu. A paused form
    // gets no updates, and a fade needs them.
    m_Manager.OpenUIForm(FormPath("Modal"), "Default", 0, true);
    Frame();
    ASSERT_TRUE(menu.IsPaused());
    menu.Close();
    EXPECT_FALSE(menu.Available()) << "a hidden form cannot run a fade, so it does not wait for one";
}

TEST_F(BaseFormTest, AClosingFormFadesOutFromWhereTheFadeInStopped) {
    BaseForm& form = OpenMain();
    // Together with the frame in OpenMain this is at most 0.1 s of the 0.3 s fade, so the alpha is
    // well between its ends; the bounds are wide to leave room for the exact step.
    Frames(5);
    const float reached = Alpha(form);
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    form.Close();
    // Checked before another frame runs, so the fade-out takes its first step inside Close.
    EXPECT_LT(Alpha(form), reached) << "the fade-in stopped; the fade-out starts from its alpha";
    float previous = Alpha(form);
    // The alpha may never rise here, as it would if the fade-in were still running beside the
    // fade-out.
    for (int i = 0; i < 12; ++i) {
        Frame();
        EXPECT_LE(Alpha(form), previous);
        previous = Alpha(form);
    }
    // With the 12 above this makes 20 frames, about 0.33 s, enough for the whole fade even though
    // it began part way.
    Frames(8);
    EXPECT_FALSE(form.Available());
}

}  // namespace
}  // namespace GameUITest
