// The flow of a chapter through the real forms, in the desktop host run headless with the autoplay: the
// menu's Play starts the newest level, a level won by its hint goes on to the next through the success
// form, and a level lost by its wrong move is played again through the fail form.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "app_support/FormTap.h"
#include "datatables/TableTestSupport.h"
#include "engine/anim/timeline/TimelinePlayer.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "framework/resource/AssetRoot.h"
#include "framework_support/TempDirectory.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRSkin.h"
#include "game/hints/PlayableController.h"
#include "game/hints/TipController.h"
#include "game/mechanisms/BoltElement.h"
#include "game/play/BaseHandleElement.h"
#include "game/play/CameraController.h"
#include "game/play/InputController.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/IFormService.h"
#include "game/shell/ProcedureChangeScene.h"
#include "game/ui/BaseForm.h"
#include "game/ui/UIExtension.h"

namespace {

using GameMain::GameEntry;
using GameMain::UIFormId;

// Seconds after which the result forms' buttons take taps.
constexpr double ButtonDelay = 3.2;

class LevelFlowTest : public testing::Test {
protected:
    // The game from its start, the autoplay playing every level by its hint (or by its wrong move).
    void Start(bool wrongMove, std::optional<int> level = std::nullopt, bool autoplay = true) {
        App::AppOptions options;
        options.Headless = true;
        options.Level = level;
        options.Autoplay = autoplay;
        options.WrongMove = wrongMove;
        m_Host = std::make_unique<App::GameHost>(options, Framework::DataPaths::Resolve(m_Directory.Path()),
                                                 nullptr);
    }
    bool RunUntil(const std::function<bool()>& done, long frames = 1200) {
        return m_Host->RunHeadlessUntil(done, frames);
    }
    void RunSeconds(double seconds) {
        const double until = Now() + seconds;
        RunUntil([&] { return Now() >= until; }, 100000);
    }
    double Now() { return m_Host->Game().World().GetTime().GameTime; }
    static bool Has(UIFormId form) { return GameEntry::UI()->HasUIForm(form); }
    // The level procedure runs on that level's scene.
    bool Playing(std::string_view levelRoot) {
        return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>() &&
               m_Host->Game().World().FindRoot(levelRoot);
    }
    static GameMain::GameSettingData& Data() { return *GameEntry::GameSetting()->Data(); }

    // A tap on the centre of that part of the open form, through the host's input.
    void Tap(UIFormId form, std::string_view path) {
        GameMain::BaseForm* open = GameMain::UIExtension::GetUIForm(m_Host->UI().Manager(), form);
        AppTest::TapFormPart(*m_Host, open, path, Now());
    }

    // The drag the level's hint hand shows first, from press to release over `moves` frames, through the
    // host's input; the pin it works.
    const GameMain::BoltElement* DragHintedPin(int moves) {
        const GameMain::TipController* tip = GameMain::TipController::Instance();
        if (!tip || !RunUntil([&] { return tip->ShownGesture().has_value(); })) return nullptr;
        const GameMain::TipGesture gesture = *tip->ShownGesture();
        const Engine::Camera& camera = *GameMain::CameraController::Instance()->Camera();
        const Engine::Vec2 from = camera.WorldToScreen(gesture.Start), to = camera.WorldToScreen(gesture.End);
        Send(Engine::PlatformEventType::PointerDown, from, camera.ViewSize());
        for (int i = 1; i <= moves; ++i) {
            RunUntil([] { return false; }, 1);
            Send(Engine::PlatformEventType::PointerMove,
                 Engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)),
                 camera.ViewSize());
        }
        Send(Engine::PlatformEventType::PointerUp, to, camera.ViewSize());
        return dynamic_cast<const GameMain::BoltElement*>(gesture.Handle.Get());
    }
    bool FormUnder(Engine::Vec2 point) {
        const auto* hit =
            dynamic_cast<const Engine::SceneObject*>(m_Host->Input().Raycasters().HitTest(point).Get());
        return hit && hit->GetComponentInParent<Engine::Canvas>();
    }
    void Send(Engine::PlatformEventType type, Engine::Vec2 at, Engine::Vec2 view) {
        m_Host->Input().HandleEvent(Engine::PlatformEvent::Pointer(type, at, view, Now()));
    }
    PinfallTest::LogCapture m_Log;
    FrameworkTest::TempDirectory m_Directory;
    std::unique_ptr<App::GameHost> m_Host;
};

TEST_F(LevelFlowTest, PlayStartsLevelOneAndAWinGoesOnToTheNextLevel) {
    Start(false);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Main); }));
    RunSeconds(1.5);  // the menu's entrance
    Tap(UIFormId::Main, "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return Playing("Level1"); })) << m_Log.Text();
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Success); })) << "won by its hint";
    RunSeconds(ButtonDelay);
    Tap(UIFormId::Success, "Next/NextButton");
    ASSERT_TRUE(RunUntil([&] { return Playing("Level2"); }));
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().FinishedLevel, 1);
    EXPECT_TRUE(RunUntil([] { return Has(UIFormId::Success); })) << "the next level's hint starts as well";
}

TEST_F(LevelFlowTest, ALevelTakesInputOnlyOnceItIsShown) {
    Start(false, 1, false);
    ASSERT_TRUE(RunUntil([&] {
        return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureChangeScene>() &&
               GameMain::InputController::Instance() && GameMain::CameraController::Instance();
    }));
    EXPECT_FALSE(GameMain::InputController::Instance()->CanInput()) << "loaded, still behind the wipe";
    ASSERT_TRUE(RunUntil([&] { return Playing("Level1"); }));
    const GameMain::BoltElement* pin = DragHintedPin(App::Autoplay::GestureMoves);
    ASSERT_TRUE(pin);
    EXPECT_TRUE(RunUntil([&] { return pin->State() == GameMain::BoltState::Open; }, 300))
        << "the drag on the shown level pulls the pin";
}

TEST_F(LevelFlowTest, FastTapsOnNextLoadTheNextLevelOnceAndLeaveItsPinsAlone) {
    Start(false);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Main); }));
    RunSeconds(1.5);
    Tap(UIFormId::Main, "PlayButton");
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Success); })) << "won by its hint";
    RunSeconds(ButtonDelay);
    GameMain::BaseForm* success = GameMain::UIExtension::GetUIForm(m_Host->UI().Manager(), UIFormId::Success);
    const Engine::Vec2 screen = m_Host->UI().System().ScreenSize();
    const Engine::UIFrame frame =
        *Engine::UILayout::Resolve(success->Owner().GetTransform().Find("Next/NextButton")->Owner(), screen);
    const Engine::Vec3 next = frame.ToScreen.TransformPoint(Engine::Vec3(frame.Local.Center(), 0));
    // A player tapping on as fast as the frames come, until the next level plays.
    for (int taps = 0; !Playing("Level2") && taps < 600; ++taps) {
        Send(Engine::PlatformEventType::PointerDown, {next.x, next.y}, screen);
        Send(Engine::PlatformEventType::PointerUp, {next.x, next.y}, screen);
        RunUntil([] { return false; }, 1);
    }
    ASSERT_TRUE(Playing("Level2"));
    // The burst goes on a while over the level that came where the finger was.
    const double shown = Now();
    auto underFinger = [&] { return m_Host->Input().Raycasters().HitTest({next.x, next.y}); };
    const Engine::Ref<Engine::Object> pin = underFinger();
    ASSERT_TRUE(pin) << "a pin of the next level lies under the Next button";
    while (Now() - shown < 1) {
        Send(Engine::PlatformEventType::PointerDown, {next.x, next.y}, screen);
        Send(Engine::PlatformEventType::PointerUp, {next.x, next.y}, screen);
        RunSeconds(0.1);
    }
    EXPECT_EQ(Data().CurrentLevel, 2) << "Next acted once";
    RunSeconds(1);
    EXPECT_EQ(underFinger(), pin) << "the pin there was left where it was";
}

TEST_F(LevelFlowTest, ALossPlaysTheLevelAgainFromItsStart) {
    Start(true, 3);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Fail); })) << "lost by its wrong move";
    RunSeconds(ButtonDelay);
    Tap(UIFormId::Fail, "Refuse/RefuseButton");
    ASSERT_TRUE(RunUntil([] { return GameEntry::Procedure()->IsCurrent<GameMain::ProcedureChangeScene>(); }));
    ASSERT_TRUE(RunUntil([&] { return Playing("Level3"); }));
    EXPECT_FALSE(Has(UIFormId::Fail));
    EXPECT_EQ(Data().CurrentLevel, 3);
    EXPECT_EQ(Data().FinishedLevel, 0);
    EXPECT_TRUE(RunUntil([] { return Has(UIFormId::Fail); })) << "the new run is lost the same way";
}

// A new game played from its menu through every level by the autoplay, each win going on by the success
// form's Next, until the end-of-game form, whose Restart starts level 1 again. The saved record then holds
// every level finished, every award paid and every skin the progress has unlocked.
TEST_F(LevelFlowTest, TheWholeCampaignIsWonThroughTheForms) {
    Start(false);
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Main); }));
    const auto* levels = GameEntry::DataTable()->GetDataTable<GameMain::DRLevel>();
    ASSERT_NE(levels, nullptr);
    const int last = levels->Count();
    const std::filesystem::path scenes =
        Framework::AssetRoot::FindDefault().Directory() / "GameMain/Scenes/Levels";
    for (int level = 1; level <= last; ++level)
        if (!std::filesystem::exists(scenes / fmt::format("Level{0}.json", level)))
            GTEST_SKIP() << "level " << level << " of " << last << " has no scene yet";

    int coins = 0, progress = 0;
    RunSeconds(1.5);  // the menu's entrance
    Tap(UIFormId::Main, "PlayButton");
    for (int level = 1; level <= last; ++level) {
        const std::string root = fmt::format("Level{0}", level);
        ASSERT_TRUE(RunUntil([&] { return Playing(root); }, 3000)) << root << "\n" << m_Log.Text();
        ASSERT_TRUE(RunUntil([] { return Has(UIFormId::Success); }, 6000)) << root << " won by its hint";
        RunSeconds(ButtonDelay);
        coins += levels->GetDataRow(level)->AwardCoin();
        progress += levels->GetDataRow(level)->AwardSkinProgress();
        EXPECT_EQ(Data().FinishedLevel, level);
        EXPECT_EQ(Data().Coin, coins) << "after " << root;
        Tap(UIFormId::Success, "Next/NextButton");
    }
    ASSERT_TRUE(RunUntil([] { return Has(UIFormId::FinishAll); }));
    RunSeconds(2);
    Tap(UIFormId::FinishAll, "Buttons/RestartButton");
    ASSERT_TRUE(RunUntil([&] { return Playing("Level1"); }, 3000));

    EXPECT_EQ(Data().FinishedLevel, last);
    EXPECT_EQ(Data().Coin, coins);
    const int skins = GameEntry::DataTable()->GetDataTable<GameMain::DRSkin>()->Count();
    const int unlocked = std::min(1 + progress / 100, skins);
    EXPECT_EQ(static_cast<int>(Data().UnlockSkins.size()), unlocked);
    if (unlocked < skins) {
        EXPECT_EQ(Data().SkinProcess, progress % 100);
    }
}

// A level with an opening cutscene shows its hint only once the cutscene is over, and plays its victory
// cutscene at the win; level 1, without one, shows its hint as soon as it is played.
TEST_F(LevelFlowTest, TheHintWaitsForTheOpeningCutsceneAndTheWinPlaysTheVictoryCutscene) {
    Start(false, 20);
    ASSERT_TRUE(RunUntil([&] { return Playing("Level20"); })) << m_Log.Text();
    GameMain::PlayableController* cutscene = GameMain::PlayableController::Instance();
    GameMain::TipController* tip = GameMain::TipController::Instance();
    ASSERT_TRUE(cutscene && tip);
    ASSERT_FALSE(cutscene->StartPlayableEnded()) << "the cutscene outlasts the scene change";
    RunUntil([&] { return tip->ShownGesture().has_value() || cutscene->StartPlayableEnded(); });
    EXPECT_FALSE(tip->ShownGesture()) << "no hint while the cutscene plays";
    ASSERT_TRUE(cutscene->StartPlayableEnded());
    EXPECT_TRUE(RunUntil([&] { return tip->ShownGesture().has_value(); }, 120)) << "the hint follows it";

    auto* victory = m_Host->Game().World().Find("Level20/Victory")->GetComponent<Engine::TimelinePlayer>();
    ASSERT_TRUE(victory);
    EXPECT_FALSE(victory->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return victory->IsPlaying(); }, 1200)) << "the win plays the victory cutscene";
    EXPECT_FALSE(Has(UIFormId::Success)) << "at the success moment, before the form";
    EXPECT_TRUE(RunUntil([] { return Has(UIFormId::Success); }));
}

}  // namespace
