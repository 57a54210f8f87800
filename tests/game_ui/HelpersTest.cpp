// The small helpers: the canvas adapter's rule on tall and standard screens, the invisible tap catcher,
// and the scene-wait stand-in's cover closing in, holding and opening out before it closes itself.
#include <gmock/gmock.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/RaycastGraphic.h"
#include "game/ui/SceneWaitForm.h"
#include "game/ui/UICanvasAdapter.h"
#include "game/ui/UIExtension.h"
#include "game_ui/FormRig.h"

namespace GameUITest {
namespace {

using GameMain::UICanvasAdapter;

TEST(UICanvasAdapterTest, TallerThanSixteenByNineMatchesTheWidthElseTheHeight) {
    struct Case {
        Engine::Rect SafeArea;
        float Match;
    } cases[] = {
        {{0, 0, 1080, 2340}, 0},  // 2.17
        {{0, 0, 1080, 1920}, 1},  // exactly 16/9
        {{0, 0, 1536, 2048}, 1},  // a tablet, 4:3
        {{0, 80, 1080, 2200}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UICanvasAdapter::MatchFor(c.SafeArea), c.Match)
            << c.SafeArea.width << "x" << c.SafeArea.height;
}

class HelpersTest : public FormRig {};

TEST_F(HelpersTest, TheAdapterSetsTheScalerBesideItFromTheUISafeArea) {
    m_UI.SetScreen({1080, 2340}, {0, 0, 1080, 2340});
    Engine::SceneObject& root = m_World.CreateObject("Root");
    Engine::CanvasScaler& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetMatchWidthOrHeight(1);
    UICanvasAdapter& adapter = root.AddComponent<UICanvasAdapter>();
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 0);
    m_UI.SetScreen({1080, 1920}, {0, 0, 1080, 1920});
    adapter.Adapt();
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1);
}

TEST_F(HelpersTest, AnInvisibleHitAreaCatchesTheTapsOverWhatLiesBeneath) {
    Engine::SceneObject& root = m_World.CreateObject("Root");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    m_World.CreateObject("Below", &root.GetTransform()).AddComponent<Engine::UIImage>();
    Engine::SceneObject& catcher = m_World.CreateObject("Catcher", &root.GetTransform());
    catcher.AddComponent<GameMain::RaycastGraphic>();
    EXPECT_EQ(m_UI.HitTest({540, 960}).Get(), &catcher);
}

TEST_F(HelpersTest, TheSceneWaitCoverClosesHoldsUntilToldAndThenOpensAndCloses) {
    std::optional<int> serial = GameMain::UIExtension::OpenUIForm(m_Manager, GameMain::UIFormId::SceneWait);
    ASSERT_TRUE(serial);
    Frame();
    auto* form = dynamic_cast<GameMain::SceneWaitForm*>(m_Manager.GetUIForm(*serial));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->GetUIGroup()->Name(), "Top");
    auto* cover = form->Owner().GetTransform().Find("Cover")->Owner().GetComponent<Engine::UIImage>();
    EXPECT_FALSE(form->EffectFadeIsOver());
    Frames(29);
    EXPECT_FALSE(form->EffectFadeIsOver()) << "a wipe of 2 / 4 = 0.5 s";
    Frames(2);
    EXPECT_TRUE(form->EffectFadeIsOver());
    EXPECT_EQ(cover->GetColor().a, 1) << "covered";
    Frames(120);
    EXPECT_TRUE(form->EffectFadeIsOver()) << "held however long the load takes";
    form->EffectClose();
    EXPECT_FALSE(form->EffectFadeIsOver());
    Frames(10);
    EXPECT_LT(cover->GetColor().a, 1);
    EXPECT_TRUE(m_Manager.HasUIForm(*serial));
    Frames(22);
    EXPECT_FALSE(m_Manager.HasUIForm(*serial)) << "closed itself once open";
}

}  // namespace
}  // namespace GameUITest
