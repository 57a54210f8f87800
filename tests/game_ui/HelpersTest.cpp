// The small helpers: the canvas adapter's rule on tall and standard screens, the invisible tap catcher,
// and the scene-wait stand-in's cover closing in, holding and opening out before it closes itself.
#include <gmock/gmock.h>

#include "engine/render/ShaderProperty.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework_scene/LogCapture.h"
#include "game/ui/RaycastGraphic.h"
#include "game/ui/SceneWaitForm.h"
#include "game/ui/UICanvasAdapter.h"
#include "game/ui/UIExtension.h"
#include "game_ui/FormRig.h"

namespace GameUITest {
namespace {

using GameMain::UICanvasAdapter;

// Checks the scaler's matching rule, tap catching and the scene-wait cover. MatchFor and
// MakeRandomArray are fed tables of inputs directly, while the other tests take a world, a UI and
// a form manager from FormRig. The long scene-wait test follows one form through Shutting,
// Covered, Opening and its removal, so its frame counts add up and its steps cannot be reordered.
// In the table below, 1080 by 2200 is 2.04, above 16/9, and expects 0 in spite of its offset.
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
    // Start from 1, the opposite of what this tall screen needs, so that the 0 read below must
    // come from adding the adapter, before any call to Adapt.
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
    // Below is an ordinary image under the same canvas, created first, so the catcher is the later
    // sibling and has to win the hit test at the shared point.
    m_World.CreateObject("Below", &root.GetTransform()).AddComponent<Engine::UIImage>();
    Engine::SceneObject& catcher = m_World.CreateObject("Catcher", &root.GetTransform());
    catcher.AddComponent<GameMain::RaycastGraphic>();
    EXPECT_EQ(m_UI.HitTest({540, 960}).Get(), &catcher);
}

TEST_F(HelpersTest, TheSceneWaitCoverClosesHoldsUntilToldAndThenOpensAndCloses) {
    using State = GameMain::SceneWaitForm::WipeState;
    // The capture has to exist before the form opens, because the timing lines counted below are
    // written while it opens.
    FrameworkTest::LogCapture log;
    std::optional<int> serial = GameMain::UIExtension::OpenUIForm(m_Manager, GameMain::UIFormId::SceneWait);
    ASSERT_TRUE(serial);
    Frame();
    auto* form = dynamic_cast<GameMain::SceneWaitForm*>(m_Manager.GetUIForm(*serial));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->GetUIGroup()->Name(), "Top");
    const Engine::UIMaterial& wipe =
        form->Owner().GetTransform().Find("Cover")->Owner().GetComponent<Engine::UIImage>()->Material();
    const int effectTime = Engine::ShaderProperty::Id("_EffectTime");
    EXPECT_EQ(wipe.ShaderName(), "Custom/SceneWipe");
    EXPECT_EQ(wipe.GetFloat(Engine::ShaderProperty::Id("_RandomArrayLength")), 12);
    const Engine::Image* table = wipe.GetTable(Engine::ShaderProperty::Id("_RandomArrayTexture2D"));
    ASSERT_TRUE(table);
    // Four lengths fit in a texel and one texel is added after the whole division, so 12 lengths
    // give 3 + 1 = 4 texels.
    EXPECT_EQ(table->Width, 12 / 4 + 1);
    EXPECT_EQ(form->State(), State::Shutting);
    EXPECT_FALSE(form->EffectFadeIsOver());
    const std::vector<std::string> lines = log.Lines();
    for (const char* timing : {"debug: 切换场景界面OnInit时间:", "debug: 切换场景界面OnOpen时间:"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with(timing); }),
                  1)
            << timing;
    // The effect time runs from 2 down to 0 while shutting. At 60 frames a second 14 frames take
    // off about 0.93, which leaves it near 1. The checks after 29 and 31 frames then stand on
    // either side of the 0.5 s end.
    Frames(14);
    EXPECT_NEAR(wipe.GetFloat(effectTime), 1, 0.1) << "halfway shut";
    Frames(15);
    EXPECT_FALSE(form->EffectFadeIsOver()) << "a wipe of 2 / 4 = 0.5 s";
    Frames(2);
    EXPECT_TRUE(form->EffectFadeIsOver());
    EXPECT_EQ(form->State(), State::Covered);
    EXPECT_EQ(wipe.GetFloat(effectTime), 0) << "covered";
    Frames(120);
    EXPECT_EQ(form->State(), State::Covered) << "held however long the load takes";
    // Opening runs the effect time back up from 0 at the same pace: 10 frames give about 0.67, and
    // 32 frames pass the 0.5 s mark, by which time the form has closed.
    form->EffectClose();
    EXPECT_EQ(form->State(), State::Opening);
    Frames(10);
    EXPECT_GT(wipe.GetFloat(effectTime), 0.5);
    EXPECT_TRUE(m_Manager.HasUIForm(*serial));
    Frames(22);
    EXPECT_FALSE(m_Manager.HasUIForm(*serial)) << "closed itself once open";
}

TEST(SceneWaitFormTest, TheLengthTableHoldsFourLengthsATexelInTheirRange) {
    // Width is Lines / 4 + 1 in whole numbers, so 10 lines need 3 texels and 0 lines still get 1.
    // Max is exclusive unless it equals Min: 1 to 3 draws 100 to 299, but 2 to 2 draws 200. Bounds
    // of 0.5 and 1.9 expect the same lengths as 0 and 1.
    struct Case {
        int Lines;
        float Min, Max;
        int Width;
        int Lo, Hi;  // lengths drawn, in hundredths
    } cases[] = {
        {10, 0, 1, 3, 0, 99},       {0, 0, 1, 1, 0, 99},    {4, 0, 1, 2, 0, 99},
        {12, 0.5f, 1.9f, 4, 0, 99}, {8, 1, 3, 3, 100, 299}, {3, 2, 2, 1, 200, 200},
    };
    for (const Case& c : cases) {
        const Engine::Image table = GameMain::SceneWaitForm::MakeRandomArray(c.Lines, c.Min, c.Max, 7);
        EXPECT_EQ(table.Width, c.Width) << c.Lines << " lines";
        EXPECT_EQ(table.Height, 1);
        for (int x = 0; x < table.Width; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                // Bytes hold the length over 100, so the range is read back in 255ths.
                const int byte = table.Pixels[static_cast<size_t>(x * 4 + channel)];
                // One step of slack allows for rounding, and the cap follows the byte's limit: a
                // length of 2 would be 510, so it must read 255. Spare channels are checked too,
                // so the eight-line table must fill its third texel from the same range.
                EXPECT_GE(byte, std::min(255, c.Lo * 255 / 100 - 1)) << c.Lines << " lines, texel " << x;
                EXPECT_LE(byte, std::min(255, c.Hi * 255 / 100 + 1)) << c.Lines << " lines, texel " << x;
            }
    }
    EXPECT_EQ(GameMain::SceneWaitForm::MakeRandomArray(10, 0, 1, 7).Pixels,
              GameMain::SceneWaitForm::MakeRandomArray(10, 0, 1, 7).Pixels)
        << "the same seed draws the same lengths";
}

}  // namespace
}  // namespace GameUITest
