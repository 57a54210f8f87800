// Ropes as levels author them (the shipped rope template and a crate for its load), through physics and
// the real pointer path: the contact volume between anchor and load, the cut and its tear a sub-step
// later, which gestures cut, and what the hint hears.
#include <cmath>

#include "engine/physics/RopeCollisionShape.h"
#include "game/mechanisms/RopeElement.h"
#include "game/mechanisms/RopeHandleElement.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::RopeElement;
using GameMain::RopeHandleElement;
using GameMain::RopeStage;

class RopeRig : public MechanismRig {
protected:
    // A rope from an anchor at (0, 3) down to a crate `length` below it, in a level "Level".
    void Load(float length = 2) {
        Json scene = {
            {"objects",
             {{{"name", "Level"},
               {"children",
                {{{"template", "ElementTemplates/Crate"}, {"name", "Load"}, {"position", {0, 3 - length}}},
                 {{"template", "ElementTemplates/Rope"},
                  {"name", "Rope"},
                  {"overrides",
                   {{".", {{"RopeElement", {{"m_HangElement", "Level/Load"}}}}},
                    {"Anchor", {{"position", {0, 3}}}},
                    {"Volume", {{"BoxCollider", {{"m_Size", {0.6, length}}}}}}}}}}}}}}};
        loader.LoadScene(scene, "Level.json", 1);
        rope = world.FindRoot("Level")->GetTransform().Find("Rope")->Owner().GetComponent<RopeElement>();
        handle = rope->m_Trigger->GetComponent<RopeHandleElement>();
        load = &rope->m_HangElement->GetTransform();
        handle->onHandleTipAction = [this](GameMain::BaseHandleElement&) { ++tips; };
        // The rope is built before the first step; its volume, placed after it, is in the world by the next.
        OneStep();
        OneStep();
    }
    // One frame with exactly one physics step (and so one rope sub-step).
    void OneStep() { world.Frame(0.02f); }
    Transform& Volume() const { return *rope->TriggerTransform(); }
    int TornAt() const {
        const auto links = rope->m_RopeActor->Links();
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i].Torn) return static_cast<int>(i);
        return -1;
    }
    // One frame without a physics step: only the frame updates run.
    void UpdateOnly() { world.Frame(0); }

    RopeElement* rope = nullptr;
    RopeHandleElement* handle = nullptr;
    Transform* load = nullptr;
    int tips = 0;
};

struct FollowCase {
    Vec2 Load;
    float Scale;
    Vec2 Middle;
    Vec2 Direction;
};

class RopeFollowTest : public RopeRig, public testing::WithParamInterface<FollowCase> {};

TEST_P(RopeFollowTest, TheContactVolumeSpansAnchorToLoadScaledByTheStretch) {
    const FollowCase c = GetParam();
    Load();
    load->SetPosition(Vec3(c.Load));
    UpdateOnly();
    EXPECT_NEAR(Volume().LocalScale().x, c.Scale, 1e-4f);
    EXPECT_NEAR(Volume().LocalScale().y, c.Scale, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(Volume().Position().XY(), c.Middle), 0, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(rope->RopeDirection(), c.Direction), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Poses, RopeFollowTest,
                         testing::Values(FollowCase{{0, 1}, 1, {0, 2}, {0, 1}},       // at rest
                                         FollowCase{{0, 0}, 1.5f, {0, 1.5f}, {0, 1}},  // stretched
                                         FollowCase{{2, 3}, 1, {1, 3}, {-1, 0}},       // swung level
                                         FollowCase{{0, 3}, 0, {0, 3}, {0, 1}}));      // on its anchor

TEST_F(RopeRig, TheLoadTakesCollisionPhase100SoItPassesItsOwnRope) {
    Load();
    const auto* shape = load->Owner().GetComponent<RopeCollisionShape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Phase(), RopeElement::HangPhase);
    EXPECT_EQ(rope->m_RopeActor->Phase(), 100);
}

struct TearCase {
    float Length;
    int Elements;
    int TornAt;
};

class RopeTearTest : public RopeRig, public testing::WithParamInterface<TearCase> {};

TEST_P(RopeTearTest, ACutReadsCutAtOnceAndTearsAThirdOfTheWayOnTheNextSubstep) {
    const TearCase c = GetParam();
    Load(c.Length);
    ASSERT_EQ(static_cast<int>(rope->m_RopeActor->Links().size()), c.Elements);
    handle->OnPointerClick({});  // the short rope's crate covers most of its handle
    EXPECT_EQ(rope->Stage(), RopeStage::Cut);
    EXPECT_EQ(TornAt(), -1);  // not before the rope's next sub-step
    OneStep();
    EXPECT_EQ(TornAt(), c.TornAt);
    Frames(10);
    int torn = 0;
    for (const auto& link : rope->m_RopeActor->Links()) torn += link.Torn ? 1 : 0;
    EXPECT_EQ(torn, 1);  // once only
}

// 0.15 apart: 4.5 units make 30 elements, 0.3 make 2.
INSTANTIATE_TEST_SUITE_P(Lengths, RopeTearTest,
                         testing::Values(TearCase{4.5f, 30, 10}, TearCase{0.3f, 2, 0}));

TEST_F(RopeRig, ACutRopeDropsItsLoadAndItsVolumeStaysWhereItWasSwitchedOff) {
    physics.SetGravity({0, -9.81f});
    Load();
    Seconds(0.5f);
    const float hung = load->Position().y;
    const Vec3 volumeAt = Volume().Position();
    Tap(volumeAt.XY());
    Seconds(0.6f);
    EXPECT_LT(load->Position().y, hung - 1);
    EXPECT_FALSE(rope->CanTrigger());
    EXPECT_FALSE(rope->Enabled());
    EXPECT_NEAR(Vec3::Distance(Volume().Position(), volumeAt), 0, 1e-4f);
    // The top third still hangs from the anchor.
    EXPECT_GT(rope->m_RopeActor->ParticlePosition(0).y, 2.8f);
}

struct DragCase {
    float Degrees;  // the drag's angle from the rope's direction
    bool Cuts;
};

class RopeDragTest : public RopeRig, public testing::WithParamInterface<DragCase> {};

TEST_P(RopeDragTest, ADragCutsWithin45DegreesOfTheRopeEitherWayAlongIt) {
    const DragCase c = GetParam();
    Load();
    PointerEventData drag;
    drag.Delta = (Quat::FromZ(c.Degrees) * Vec3{0, 1, 0}).XY() * 20;
    handle->OnDrag(drag);
    EXPECT_EQ(rope->Stage(), c.Cuts ? RopeStage::Cut : RopeStage::NoCut);
    EXPECT_EQ(tips, c.Cuts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, RopeDragTest,
                         testing::Values(DragCase{0, true}, DragCase{44, true}, DragCase{-44, true},
                                         DragCase{45, false}, DragCase{90, false}, DragCase{-135, false},
                                         DragCase{140, true}, DragCase{180, true}, DragCase{-140, true}));

TEST_F(RopeRig, LeavingTheHandleCutsWhateverTheDirection) {
    Load();
    handle->OnPointerExit({});
    EXPECT_EQ(rope->Stage(), RopeStage::Cut);
}

TEST_F(RopeRig, AFingerSlidingAcrossTheRopeCutsWhereItReachesTheHandle) {
    Load();
    Drag({-1, 2}, {1, 2}, 8);
    EXPECT_EQ(rope->Stage(), RopeStage::Cut);
    EXPECT_EQ(tips, 1);
}

TEST_F(RopeRig, ASecondTapDoesNothingAndTheHintHearsOfTheCutOnce) {
    Load();
    Tap({0, 2});
    ASSERT_EQ(rope->Stage(), RopeStage::Cut);
    EXPECT_EQ(tips, 1);
    Tap({0, 2});
    handle->OnPointerClick({});
    handle->OnPointerEnter({});
    EXPECT_EQ(tips, 1);
}

}  // namespace
}  // namespace MechanismTest
