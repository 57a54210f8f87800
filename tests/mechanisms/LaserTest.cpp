// The laser's beam as the physics step traces it (segments placed, stretched and turned, mirrors, the
// layers it passes, the pool of segments) and its pressure plate.
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/mechanisms/LaserElement.h"
#include "game/mechanisms/MirrorElement.h"
#include "game/mechanisms/SwitcherElement.h"
#include "game/play/ElementContact.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::LaserElement;
using GameMain::MirrorElement;

// Each test builds an emitter and its obstacles, plays a few frames so that the physics step
// traces the beam, then reads the result off the laser's segments. The cached list is a pool that
// may also hold segments that are switched off, so its size, LightCount and Shown are separate
// things to check.
class LaserRig : public MechanismRig {
protected:
    // An emitter whose beam leaves (0, 0) along +x (or turned by `degrees`).
    LaserElement& Make(float degrees = 0, const Json& overrides = nullptr) {
        return AtOrigin(Spawn("Laser", {0, 0}, degrees, overrides));
    }
    // The template's lens sits ahead of the emitter's centre: the beam is made to start at the origin.
    static LaserElement& AtOrigin(SceneObject& emitter) {
        // Subtracting the lens's own position cancels whatever offset the template and the
        // rotation give it, which puts LightStart exactly on (0, 0). Do this before playing a
        // frame, or the first trace starts from somewhere else.
        emitter.GetTransform().SetPosition(emitter.GetTransform().Position() -
                                           emitter.GetTransform().Find("LightStart")->Position());
        return *emitter.GetComponent<LaserElement>();
    }
    // A mirror standing at `at`, its face turned by `degrees` from upright.
    SceneObject& Mirror(Vec2 at, float degrees) {
        SceneObject& mirror = Wall("Mirror", at, {0.1f, 3}, "Mirror");
        mirror.GetTransform().SetRotation(Quat::FromZ(degrees));
        mirror.AddComponent<MirrorElement>();
        return mirror;
    }
    static Transform& Segment(const LaserElement& laser, int index) {
        return *laser.CachedLightTransforms()[static_cast<size_t>(index)].Get();
    }
    // Walks the whole pool instead of relying on LightCount, so a leftover segment that is still
    // switched on makes the two numbers differ.
    static int Shown(const LaserElement& laser) {
        int shown = 0;
        for (const auto& segment : laser.CachedLightTransforms()) shown += segment->Owner().ActiveSelf() ? 1 : 0;
        return shown;
    }
    static float Heading(const Transform& segment) { return segment.Rotation().ZAngle(); }
};

TEST_F(LaserRig, ABeamToAWallFiveUnitsAwayIsOneSegmentScaledToIt) {
    LaserElement& laser = Make();
    Wall("Wall", {5.5f, 0}, {1, 4}, "Wall");
    // Two frames add up to about 0.033 s, enough to hold a 0.02 s physics step; a single frame of
    // 1/60 s is shorter than one step.
    Frames(2);
    ASSERT_EQ(laser.LightCount(), 1);
    const Transform& segment = Segment(laser, 0);
    // The scale along the beam is a tenth of its length plus 0.01. The wall's near face is at 5.5
    // - 0.5 = 5, so the scale is 5 / 10 + 0.01 = 0.51 and the segment's centre lies halfway, at
    // 2.5.
    EXPECT_NEAR(segment.LocalScale().x, 0.51f, 1e-3f);
    EXPECT_NEAR(segment.LocalScale().y, 0.1f, 1e-6f);
    EXPECT_NEAR(segment.LocalScale().z, 0.01f, 1e-6f);
    EXPECT_NEAR(Vec2::Distance(segment.Position().XY(), {2.5f, 0}), 0, 1e-3f);
    EXPECT_NEAR(Heading(segment), 0, 1e-3f);
    EXPECT_EQ(Shown(laser), 1);
}

TEST_F(LaserRig, AMirrorAt45DegreesTurnsTheBeam90Degrees) {
    LaserElement& laser = Make();
    // Turned by -45 degrees, the face towards the emitter looks up and to the left, so a beam
    // heading along (1, 0) is reflected to (0, 1).
    Mirror({3, 0}, -45);
    Wall("Ceiling", {3, 4.5f}, {4, 1}, "Wall");
    Frames(2);
    ASSERT_EQ(laser.LightCount(), 2);
    EXPECT_NEAR(Heading(Segment(laser, 0)), 0, 1e-2f);
    EXPECT_NEAR(Heading(Segment(laser, 1)), 90, 1e-2f);
    // The second leg leaves where the first one met the mirror's face and runs 4 units up to the ceiling.
    const Transform& up = Segment(laser, 1);
    // The mirror is 0.1 thick, so its tilted face crosses the beam 0.05 * sqrt(2), about 0.07,
    // before its centre. The ceiling's underside is at 4.5 - 0.5 = 4, hence a middle at y = 2 and
    // a scale of 4 / 10 + 0.01 = 0.41.
    EXPECT_NEAR(up.Position().x, 3 - 0.05f * std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(up.Position().y, 2, 0.01f);
    EXPECT_NEAR(up.LocalScale().x, 0.41f, 1e-3f);
}

TEST_F(LaserRig, FacingMirrorsStopTheBeamAtElevenSegments) {
    LaserElement& laser = Make();
    // The emitter stands between two parallel mirrors, so the beam would run back and forth on one
    // line without end if the number of segments had no cap.
    Mirror({2, 0}, 0);
    Mirror({-2, 0}, 0);
    Frames(3);
    EXPECT_EQ(laser.LightCount(), LaserElement::MaxSegments);
    EXPECT_EQ(Shown(laser), LaserElement::MaxSegments);
}

TEST_F(LaserRig, ABeamIntoEmptySpaceShowsNothing) {
    LaserElement& laser = Make();
    Frames(2);
    EXPECT_EQ(laser.LightCount(), 0);
    EXPECT_EQ(Shown(laser), 0);
}

class LaserLayerTest : public LaserRig, public testing::WithParamInterface<const char*> {};

TEST_P(LaserLayerTest, PassesShapesOnTheLayer) {
    LaserElement& laser = Make();
    // If this shape stopped the beam, its near face at 2 - 0.25 = 1.75 would give a scale of 0.185
    // instead of 0.51.
    SceneObject& glass = Wall("InTheWay", {2, 0}, {0.5f, 2}, "Untagged");
    glass.SetLayer(world.Layers().NameToLayer(GetParam()));
    Wall("Wall", {5.5f, 0}, {1, 4}, "Wall");
    Frames(2);
    ASSERT_EQ(laser.LightCount(), 1);
    EXPECT_NEAR(Segment(laser, 0).LocalScale().x, 0.51f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Layers, LaserLayerTest, testing::Values("Coin", "Trigger", "OnlyPhysics"));

TEST_F(LaserRig, ASteadyBeamMakesNoNewSegmentsAfterItsFirstSteps) {
    LaserElement& laser = Make();
    Mirror({2, 0}, 0);
    Mirror({-2, 0}, 0);
    Frames(3);
    // The pool is full once the beam has reached its cap; two more seconds of tracing the same
    // path must reuse these segments, not add to them.
    const size_t made = laser.CachedLightTransforms().size();
    EXPECT_EQ(made, static_cast<size_t>(LaserElement::MaxSegments));
    Frames(120);
    EXPECT_EQ(laser.CachedLightTransforms().size(), made);
}

TEST_F(LaserRig, WhatTouchesASegmentMeetsTheLaser) {
    LaserElement& laser = Make();
    Wall("Wall", {5.5f, 0}, {1, 4}, "Wall");
    Frames(2);
    const auto* volume = Segment(laser, 0).Owner().GetComponent<Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(GameMain::ElementContact::FindTarget(*volume), &laser);
}

TEST_F(LaserRig, APlateTogglesTheBeamOnAtThePressAndOffAtTheRelease) {
    physics.SetGravity({0, -9.81f});
    Json scene = {
        {"objects",
         {{{"name", "Level"},
           {"children",
            {{{"template", "ElementTemplates/Switcher"}, {"name", "Plate"}, {"position", {0, -3}}},
             {{"template", "ElementTemplates/Laser"},
              {"name", "Laser"},
              {"overrides", {{".", {{"LaserElement", {{"m_IsOpen", false}, {"m_Switcher", "Level/Plate"}}}}}}}}}}}}}};
    loader.LoadScene(scene, "Level.json", 1);
    LaserElement& laser = AtOrigin(world.FindRoot("Level")->GetTransform().Find("Laser")->Owner());
    Wall("Wall", {5.5f, 0}, {1, 4}, "Wall");
    Frames(2);
    EXPECT_EQ(Shown(laser), 0);
    // The crate starts 0.6 above the plate's position and needs the gravity set above: in 0.4 s
    // (24 frames) a free fall covers up to about 0.78 units.
    SceneObject& crate = Spawn("Crate", {0, -2.4f});
    Seconds(0.4f);
    EXPECT_TRUE(laser.IsOpen());
    EXPECT_EQ(Shown(laser), 1);
    // Switching the crate off takes its weight off the plate, which counts as the release.
    crate.SetActive(false);
    Frames(2);
    EXPECT_FALSE(laser.IsOpen());
    EXPECT_EQ(Shown(laser), 0);
}

}  // namespace
}  // namespace MechanismTest
