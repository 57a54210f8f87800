// The cutscene controller in a small level playing the shipped opening cutscene (the hero runs in, the
// chest springs open): input is blocked while it plays and the chest it animates is out of play; at its
// end both come back and the listeners are told once; the hero's model track plays on the worn skin.
#include <vector>

#include "engine/anim/animator/Animator.h"
#include "engine/anim/timeline/TimelineComponents.h"
#include "engine/anim/timeline/TimelinePlayer.h"
#include "game/characters/RoleElement.h"
#include "game/hints/HintComponents.h"
#include "game/hints/PlayableController.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/TreasureElement.h"
#include "game/play/GamingStageEventArgs.h"
#include "game/play/InputController.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::PlayableController;

// Runs the opening cutscene in a level built from JSON and checks what the controller holds back
// during it and gives back afterwards. The constructor sets up component types, services and an
// input controller that accepts input; Load then builds the level and steps one frame, which
// leaves the cutscene playing. Tests act on the level by dragging, firing stage events or
// switching the controller off, and step frames until the timeline stops. The settings and input
// controller belong to the world, and the rig keeps plain pointers to them.
class CutsceneRig : public MechanismRig {
protected:
    // Component types must be registered before Load reads a scene that names them. The services
    // are collected before the settings are loaded, and the settings must be loaded before Load
    // writes the skin into their data.
    CutsceneRig() {
        RegisterTimelineComponents(types);
        GameMain::RegisterHintComponents(types);
        m_Setting = &world.CreateObject("GameSetting").AddComponent<GameMain::GameSettingComponent>();
        m_Setting->SetEnabled(false);
        GameMain::GameEntry::Services services;
        services.Event = &bus;
        services.DataTable = &tables;
        services.GameDataTable = constants;
        services.GameSetting = m_Setting;
        GameMain::GameEntry::Collect(services);
        m_Setting->Load();
        m_Input = &caster->Owner().AddComponent<GameMain::InputController>();
        // Input is allowed here so that a false reading after Load can be put down to the
        // cutscene.
        m_Input->SetCanInput(true);
    }

    // The hero wearing `skin`, the chest, a bolt, and the controller playing the opening cutscene; the
    // chest may start switched off.
    PlayableController& Load(int skin = 1, bool chestOff = false, bool victory = false) {
        // The skin is chosen before the scene is loaded, so the hero is already created wearing
        // it.
        m_Setting->Data()->CurrentSkin = skin;
        // Bindings join a track's name to an object by path. HeroRoot is bound to the first skin's
        // model whatever skin is worn, which gives the controller something to rebind. The Victory
        // player reuses the same timeline without bindings, and is kept from starting by itself
        // when the controller is to own it.
        const Json objects = {
            {{"template", "ElementTemplates/Role"}, {"name", "Hero"}, {"position", {-3, 0}}},
            {{"template", "ElementTemplates/Treasure"}, {"name", "Treasure"}, {"position", {3, 0}}},
            {{"template", "ElementTemplates/Bolt"}, {"name", "Bolt"}, {"position", {0, 3}}},
            {{"name", "Opening"},
             {"components",
              {{{"type", "TimelinePlayer"},
                {"m_Asset", "Assets/GameMain/Timelines/Opening.timeline.json"},
                {"m_Bindings",
                 {{{"Track", "HeroRoot"}, {"Object", "Hero/SkinRoot1"}},
                  {{"Track", "Hero"}, {"Object", "Hero"}},
                  {{"Track", "Treasure"}, {"Object", "Treasure"}}}}}}}},
            {{"name", "Victory"},
             {"components",
              {{{"type", "TimelinePlayer"},
                {"m_Asset", "Assets/GameMain/Timelines/Opening.timeline.json"},
                {"m_PlayOnCreate", !victory}}}}}};
        Json controller = {{"type", "PlayableController"}, {"m_StartCutscenePlayer", "Opening"}};
        if (victory) controller["m_SuccessCutscenePlayer"] = "Victory";
        Json scene = {{"objects", objects}};
        scene["objects"].push_back({{"name", "Cutscenes"}, {"components", {controller}}});
        loader.LoadScene(scene, "Level.json", 1);
        // Switched off after loading but before the first frame, so the controller already finds
        // the chest disabled when it gathers the elements its cutscene animates.
        if (chestOff) Chest().SetEnabled(false);
        Frames(1);
        return *PlayableController::Instance();
    }
    GameMain::TreasureElement& Chest() {
        return *world.FindRoot("Treasure")->GetComponent<GameMain::TreasureElement>();
    }
    GameMain::BoltElement& Bolt() { return *world.FindRoot("Bolt")->GetComponent<GameMain::BoltElement>(); }
    TimelinePlayer& Opening() { return *world.FindRoot("Opening")->GetComponent<TimelinePlayer>(); }
    bool ChestTriggerOn() { return Chest().m_Trigger->Enabled(); }
    // Steps frame by frame and returns right after the frame in which the player stops, so callers
    // see the state at that moment. The limit of 600 frames keeps a timeline that does not stop
    // from hanging the run; the caller's own checks then fail.
    void UntilOpeningEnds() {
        for (int i = 0; i < 600 && Opening().IsPlaying(); ++i) Frames(1);
    }

    GameMain::GameSettingComponent* m_Setting = nullptr;
    GameMain::InputController* m_Input = nullptr;
};

TEST_F(CutsceneRig, InputIsBlockedAndAnimatedElementsAreOutOfPlayUntilTheOpeningEnds) {
    PlayableController& cutscene = Load();
    ASSERT_TRUE(Opening().IsPlaying());
    EXPECT_FALSE(m_Input->CanInput());
    EXPECT_FALSE(Chest().Enabled());
    EXPECT_FALSE(ChestTriggerOn());
    EXPECT_EQ(cutscene.InteractionElements().size(), 1u) << "the chest; the hero's model carries no element";

    // The same drag is made during and after the cutscene, so the blocked input is the difference
    // between the two results. The position is copied because the bolt moves later.
    const Vec2 bolt = Bolt().GetTransform().Position().XY();
    Drag(bolt, bolt + Vec2{0, 2});
    Seconds(0.5f);
    EXPECT_EQ(Bolt().GetTransform().Position().XY(), bolt) << "a bolt dragged during the cutscene stays";

    int told = 0;
    cutscene.AddStartPlayableEndListener([&] { ++told; });
    // The cutscene's block and this flag are separate conditions. With the flag cleared midway,
    // the end of the cutscene lifts its own block but must leave CanInput false; setting the flag
    // afterwards is then enough to allow input.
    m_Input->SetCanInput(false);
    UntilOpeningEnds();
    EXPECT_FALSE(m_Input->CanInput()) << "the end of the cutscene does not show a level not yet shown";
    m_Input->SetCanInput(true);
    EXPECT_TRUE(m_Input->CanInput());
    EXPECT_TRUE(Chest().Enabled());
    EXPECT_TRUE(ChestTriggerOn());
    EXPECT_EQ(told, 1);

    // Adding 10 instead of 1 shows which listener ran: a late call would make the total 11.
    cutscene.AddStartPlayableEndListener([&] { told += 10; });
    Seconds(1);
    EXPECT_EQ(told, 1) << "a listener added after the stop is never called";
    EXPECT_TRUE(cutscene.StartPlayableEnded());

    Drag(bolt, bolt + Vec2{0, 2});
    Seconds(1);
    EXPECT_NE(Bolt().GetTransform().Position().XY(), bolt) << "after it, the bolt slides";
}

// An element that was disabled beforehand is not collected, so the end of the cutscene has nothing
// to restore. Otherwise it would bring into play a chest the level had switched off.
TEST_F(CutsceneRig, AnElementAlreadySwitchedOffIsLeftAlone) {
    PlayableController& cutscene = Load(1, true);
    EXPECT_TRUE(cutscene.InteractionElements().empty());
    UntilOpeningEnds();
    EXPECT_FALSE(Chest().Enabled()) << "not switched on at the end";
}

TEST_F(CutsceneRig, ListenersAreDroppedWhenTheControllerIsSwitchedOff) {
    PlayableController& cutscene = Load();
    int told = 0;
    cutscene.AddStartPlayableEndListener([&] { ++told; });
    // The second listener adds 100, so a total other than 0 tells whether the removed listener or
    // the dropped one was called.
    const int removed = cutscene.AddStartPlayableEndListener([&] { told += 100; });
    cutscene.RemoveStartPlayableEndListener(removed);
    // Switching off clears the listeners and switching on does not bring them back, while the
    // timeline, a separate component, plays on to its end.
    cutscene.SetEnabled(false);
    cutscene.SetEnabled(true);
    UntilOpeningEnds();
    EXPECT_EQ(told, 0);
}

TEST_F(CutsceneRig, TheVictoryCutscenePlaysAtTheSuccessMomentOnly) {
    PlayableController& cutscene = Load(1, false, true);
    EXPECT_TRUE(cutscene.HasSuccessCutscenePlayer());
    auto& victory = *world.FindRoot("Victory")->GetComponent<TimelinePlayer>();
    EXPECT_FALSE(victory.IsPlaying()) << "not at creation";
    // The loss is fired first, while the victory player is still idle, so a wrong start cannot be
    // hidden by the right one.
    bus.Fire(nullptr, GameMain::GamingStageEventArgs::Create(GameMain::GamingStage::FailMoment));
    Frames(2);
    EXPECT_FALSE(victory.IsPlaying()) << "a loss plays nothing";
    bus.Fire(nullptr, GameMain::GamingStageEventArgs::Create(GameMain::GamingStage::SuccessMoment));
    Frames(2);
    EXPECT_TRUE(victory.IsPlaying());
}

// The track is authored on the first skin's model; the hero wears the fourth.
TEST_F(CutsceneRig, TheHerosModelTrackPlaysOnTheWornSkin) {
    Load(4);
    auto& hero = *world.FindRoot("Hero")->GetComponent<GameMain::RoleElement>();
    ASSERT_TRUE(hero.CurrentSkinRoot());
    EXPECT_EQ(hero.CurrentSkinRoot()->Name(), "SkinRoot4");
    // The scene bound this track to SkinRoot1, so finding the Animator of SkinRoot4 here shows
    // that the binding was moved to the worn model.
    EXPECT_EQ(Opening().GetBinding("HeroRoot"), hero.CurrentSkinRoot()->GetComponent<Animator>());
    const float x = hero.GetTransform().Position().x;
    Seconds(0.5f);
    EXPECT_GT(hero.GetTransform().Position().x, x) << "the hero runs in";
}

}  // namespace
}  // namespace MechanismTest
