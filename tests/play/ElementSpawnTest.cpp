/*
 * Checks how a cooled lava molecule is replaced by a stone: the record of its touch with water
 * reaches the level, the stone's template is read, a short wait passes, and then the stone appears
 * as the lava is hidden. The tests follow this path frame by frame, and break it by leaving the
 * level during the read or the wait, or by making the template unreadable. In the broken cases no
 * stone may appear and the lava must stay visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/resource/AssetRoot.h"
#include "framework/resource/ResourceManager.h"
#include "game/play/ElementEvents.h"
#include "game/play/NewElementInfo.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/ProcedureChangeScene.h"
#include "play/LevelRig.h"

namespace {

using GameMain::ElementId;
using GameMain::GameEntry;

// Lava cooled by water: the shipped lava row turns it into "Stone" (Disappear with a NewElement), read
// here from the fixture templates.
class ElementSpawnTest : public PlayTest::LevelRig {
protected:
    void SetUp() override {
        StartLevel();
        // The root changes only after the level has started, so the start itself does not read
        // from the fixtures.
        GameEntry::Resource()->SetRoot(Framework::AssetRoot(PINFALL_TEST_DIR "/fixtures"));
        m_Pool = &World().CreateObject("Pool");
        // Away from the origin, local and world positions differ, so a stone placed by the wrong
        // one would miss its lava.
        m_Pool->GetTransform().SetPosition({4, 1, 0});
    }

    // A lava molecule in the pool, touched by water.
    GameMain::BaseInteractionElement& Cool(Engine::Vec2 at) {
        auto& lava = AddProbe(ElementId::Magma, "Lava", at);
        lava.GetTransform().SetParent(&m_Pool->GetTransform());
        auto& water = AddProbe(ElementId::Water, "Water");
        Report<GameMain::MagmaElementEventArgs>(lava, water);
        return lava;
    }
    // Looks at the pool's direct children only, so a stone is found only if it was given the
    // lava's own parent.
    std::vector<Engine::SceneObject*> Stones() const {
        std::vector<Engine::SceneObject*> stones;
        for (Engine::Transform* child : m_Pool->GetTransform().Children())
            if (child->Owner().Name() == "Stone") stones.push_back(&child->Owner());
        return stones;
    }

    Engine::SceneObject* m_Pool = nullptr;
};

TEST_F(ElementSpawnTest, TheFluidGoesQuietAtOnceAndMakesWayForItsStone0Point1To0Point4SecondsLater) {
    std::vector<GameMain::BaseInteractionElement*> lavas;
    for (float x : {10.0f, 20.0f, 30.0f}) lavas.push_back(&Cool({x, 0}));
    Frames(1);
    // The wait is measured from the frame that delivered the records, not from the touch.
    const double delivered = Now();
    for (auto* lava : lavas) {
        EXPECT_FALSE(lava->CanTrigger());
        EXPECT_TRUE(lava->Owner().ActiveSelf()) << "seen until its replacement is placed";
    }
    // -1 means not yet replaced; the first frame that finds a lava inactive fills in its time, and
    // later frames leave it.
    std::vector<double> placedAt(lavas.size(), -1);
    // Runs past the latest allowed moment, 0.4 + 2/60, or about 0.43 seconds, so a late stone is
    // caught as late and not missed.
    while (Now() - delivered < 0.6) {
        Frames(1);
        for (size_t i = 0; i < lavas.size(); ++i)
            if (placedAt[i] < 0 && !lavas[i]->Owner().ActiveSelf()) placedAt[i] = Now() - delivered;
        // Each lava goes in the frame its stone comes.
        int hidden = 0;
        for (auto* lava : lavas) hidden += !lava->Owner().ActiveSelf();
        // Compared in every frame, so neither a gap nor an overlap between lava and stone can slip
        // through.
        EXPECT_EQ(static_cast<int>(Stones().size()), hidden);
    }
    for (double at : placedAt) {
        EXPECT_GE(at, 0.1);
        EXPECT_LE(at, 0.4 + 2.0 / 60) << "the template is read in the next frame, then the wait";
    }
    ASSERT_EQ(Stones().size(), lavas.size());
    for (size_t i = 0; i < lavas.size(); ++i) {
        const Engine::Vec3 at = lavas[i]->GetTransform().Position();
        const auto stones = Stones();
        // Any stone may match, since the order of the pool's children need not be the order of the
        // lavas.
        EXPECT_TRUE(std::ranges::any_of(stones,
                                        [&](Engine::SceneObject* stone) {
                                            return Engine::Vec3::Distance(stone->GetTransform().Position(),
                                                                          at) < 1e-4f;
                                        }))
            << "a stone where lava " << i << " was";
    }
}

TEST_F(ElementSpawnTest, AnElementSpawnedBesideARootTargetBelongsToTheLevelScene) {
    auto& lava = AddProbe(ElementId::Magma, "Lava", Engine::Vec2{10, 0});  // a root: no parent to follow
    auto& water = AddProbe(ElementId::Water, "Water");
    Report<GameMain::MagmaElementEventArgs>(lava, water);
    RunSeconds(0.6);
    Engine::SceneObject* stone = World().FindRoot("Stone");
    ASSERT_NE(stone, nullptr);
    const auto* change = m_Game->Procedure().Manager().Get<GameMain::ProcedureChangeScene>();
    const int levelScene = GameEntry::Scene()->GetSceneId(change->LevelSceneName());
    // Asserted first so that the comparison below cannot pass with both ids being 0.
    ASSERT_NE(levelScene, 0);
    EXPECT_EQ(stone->SceneId(), levelScene) << "so it goes with the level";
}

TEST_F(ElementSpawnTest, NothingIsPlacedWhenTheLevelIsLeftDuringTheWait) {
    auto& lava = Cool({0, 0});
    // Three frames are 0.05 seconds, still short of the shortest wait of 0.1.
    Frames(3);  // delivered, read, waiting
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::Menu));
    // Longer than the longest wait, so a stone that was still coming would have shown up. The lava
    // must stay too, because hiding it and placing the stone belong together.
    RunSeconds(1);
    EXPECT_EQ(Current(), "GameMain::ProcedureMenu");
    EXPECT_TRUE(Stones().empty());
    EXPECT_TRUE(lava.Owner().ActiveSelf());
}

TEST_F(ElementSpawnTest, NothingIsPlacedWhenTheLevelIsLeftWhileTheTemplateIsRead) {
    auto& lava = AddProbe(ElementId::Magma, "Lava");
    lava.GetTransform().SetParent(&m_Pool->GetTransform());
    Publish(GameMain::GameStageEventArgs::Create(GameMain::GameStage::Menu));
    Frames(1);  // the stage is noted; the level leaves at the start of the next frame
    // Asked for directly, without a contact record, so that the read begins in the level's last
    // frame and is still open when the level leaves.
    Level().Spawner().ShowNewElement("Stone", GameMain::NewElementInfo::Create(lava.GetTransform(), true));
    RunSeconds(1);
    EXPECT_EQ(Current(), "GameMain::ProcedureMenu");
    EXPECT_TRUE(Stones().empty());
    EXPECT_TRUE(lava.Owner().ActiveSelf());
}

TEST_F(ElementSpawnTest, ATemplateThatCannotBeReadIsLoggedAndNothingAppears) {
    // Replaces the fixture root before the lava is touched, so the stone's template is looked for
    // where there is none.
    GameEntry::Resource()->SetRoot(Framework::AssetRoot(PINFALL_TEST_DIR "/no-such-assets"));
    auto& lava = Cool({0, 0});
    RunSeconds(0.6);
    EXPECT_TRUE(Stones().empty());
    EXPECT_TRUE(lava.Owner().ActiveSelf());
    // The log must name the file, which is the only trace of the failure: the lava simply stays.
    EXPECT_NE(m_Log.Text().find("Stone.json"), std::string::npos);
}

}  // namespace
