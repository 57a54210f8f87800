// What the pointer reaches: the topmost graphic in drawing order (canvas order, then hierarchy), through
// canvas groups that let it pass or not, and only on canvases with a ray caster.
#include "engine/ui/CanvasGroup.h"
#include "ui/UIScene.h"

namespace Engine::UITest {
namespace {

// The centre of the 1080 x 1920 forms, where both panels lie over each other.
constexpr Vec2 Middle{540, 960};

class HitTestTest : public UIScene {
protected:
    // Two full-screen forms, "Lower" drawn first and "Upper" over it, each with one panel.
    HitTestTest() {
        SceneObject& root = RootCanvas("Root");
        m_Lower = &Element(root, "LowerForm", {0, 0}, {1080, 1920});
        m_Upper = &Element(root, "UpperForm", {0, 0}, {1080, 1920});
        Box(*m_Lower, "Lower", {0, 0}, {600, 600});
        m_UpperPanel = &Box(*m_Upper, "Upper", {0, 0}, {600, 600});
    }
    // Adds a new group on each call, so a test calls it once and keeps the reference.
    CanvasGroup& UpperGroup() { return m_Upper->AddComponent<CanvasGroup>(); }

    SceneObject* m_Lower;
    SceneObject* m_Upper;
    UIImage* m_UpperPanel;
};

TEST_F(HitTestTest, TheLaterInTheHierarchyIsOnTop) {
    EXPECT_EQ(HitName(Middle), "Upper");
    // The panels are 600 wide around 540, so they reach from 240 to 840: x 830 is inside and 850
    // outside. The forms still cover 850, but they carry no graphic and so catch nothing.
    EXPECT_EQ(HitName({540 + 290, 960}), "Upper") << "inside the edge";
    EXPECT_EQ(HitName({540 + 310, 960}), "none") << "outside both panels";
}

TEST_F(HitTestTest, CanvasGroupsDecideWhetherThePointerStops) {
    struct Case {
        const char* What;
        float Alpha;
        bool Interactable, Blocks;
        const char* Hit;
    } cases[] = {
        {"an invisible form still catches taps (it may be fading in)", 0, true, true, "Upper"},
        {"an inert form still stops the pointer", 1, false, true, "Upper"},
        {"a form that does not block lets the pointer through", 1, true, false, "Lower"},
    };
    CanvasGroup& group = UpperGroup();
    // The cases share one group, so each sets all three values and inherits none from the case
    // before.
    for (const Case& c : cases) {
        group.SetAlpha(c.Alpha);
        group.SetInteractable(c.Interactable);
        group.SetBlocksRaycasts(c.Blocks);
        EXPECT_EQ(HitName(Middle), c.Hit) << c.What;
    }
}

TEST_F(HitTestTest, ElementsThatAreNoTargetHiddenOrOffACasterLetThePointerThrough) {
    m_UpperPanel->SetRaycastTarget(false);
    EXPECT_EQ(HitName(Middle), "Lower") << "not a ray-cast target";
    // Each condition is undone before the next is tried, so every "Lower" has a single cause.
    m_UpperPanel->SetRaycastTarget(true);
    m_Upper->SetActive(false);
    EXPECT_EQ(HitName(Middle), "Lower") << "an inactive form";
    m_Upper->SetActive(true);
    m_UpperPanel->SetEnabled(false);
    EXPECT_EQ(HitName(Middle), "Lower") << "a disabled graphic";
    m_UpperPanel->SetEnabled(true);

    SceneObject& unseen = m_World.CreateObject("NoCaster");
    // The order of 50 would put this canvas in front if drawing order alone decided.
    unseen.AddComponent<Canvas>().SetSortingOrder(50);
    Box(unseen, "Unreachable", {0, 0}, {600, 600});
    EXPECT_EQ(HitName(Middle), "Upper") << "a canvas without a ray caster is only seen";
}

TEST_F(HitTestTest, AHigherSortingOrderWinsOverTheHierarchy) {
    Canvas& lowerCanvas = m_Lower->AddComponent<Canvas>();
    // Without the override the nested canvas would keep its place in the hierarchy, under the
    // upper form.
    lowerCanvas.SetOverrideSorting(true);
    lowerCanvas.SetSortingOrder(5);
    EXPECT_EQ(HitName(Middle), "Lower");
    SceneObject& top = RootCanvas("TopRoot", 10);
    Box(top, "Top", {0, 0}, {100, 100});
    EXPECT_EQ(HitName(Middle), "Top") << "another root canvas of a higher order";
    // The top box reaches just from y 910 to 1010. At 1160 the pointer passes it and meets the
    // lower panel, which the order of 5 has put before the upper one.
    EXPECT_EQ(HitName({540, 960 + 200}), "Lower");
}

TEST_F(HitTestTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    m_Upper->SetActive(false);
    // Goes down to the first child and back up to its parent, which is the lower form again. The
    // bar is therefore added after the panel and drawn over it.
    SceneObject& lower = *m_Lower->GetTransform().GetChild(0).Owner().Parent();
    SceneObject& bar = Element(lower, "Bar", {0, 0}, {400, 40});
    bar.AddComponent<UIImage>();
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Upright, the 400 long bar reaches from y 760 to 1160, so 1150 hits it; lying flat it would
    // end at 980.
    EXPECT_EQ(HitName({540, 960 + 190}), "Bar") << "turned upright";
    // Scale works along the bar's own x axis, before the turn, so it shortens the upright length
    // to 860 .. 1060 and 1150 falls through to the panel.
    bar.GetTransform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(HitName({540, 960 + 190}), "Lower") << "half as long now";
}

}  // namespace
}  // namespace Engine::UITest
