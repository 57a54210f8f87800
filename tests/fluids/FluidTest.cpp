// Fluid sources fill their area, molecules report what they touch (never each other or plain walls),
// lava meeting water cools into one stone, and gas lifts itself every physics step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "framework/scene/SceneManager.h"
#include "game/fluids/LiquidGenerator.h"
#include "game/fluids/MagmaElement.h"
#include "game/fluids/PoisonGasElement.h"
#include "game/fluids/WaterElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "play/LevelRig.h"

namespace {

using Engine::Vec2;
using GameMain::GameEntry;
using GameMain::LiquidGenerator;

// Plain arithmetic, so no level is started. Both counts are the side divided by the diameter, with
// exact halves going to the even number: 0.25 / 0.5 = 0.5 gives 0, while 0.75 / 0.5 = 1.5 gives 2.
// Rounding halves upwards would give 1 for the first and fail.
TEST(LiquidGeneratorPlan, RowsAndColumnsRoundToTheNearestWholeMolecule) {
    struct Case {
        const char* Name;
        float Width, Height, Diameter;
        int Rows, Columns;
    };
    // Rows are counted in whole diameters although they are stacked closer than that, so 5 high at
    // diameter 0.5 is 10 rows, not 12. The last case has no diameter to divide by and must still
    // yield zero counts.
    const Case cases[] = {
        {"5 x 5 of diameter 0.5", 5, 5, 0.5f, 10, 10},
        {"half a diameter high rounds to no row", 5, 0.25f, 0.5f, 0, 10},
        {"half a diameter wide rounds to no column", 0.25f, 5, 0.5f, 10, 0},
        {"one and a half rounds to the even two", 5, 0.75f, 0.5f, 2, 10},
        {"no diameter fills nothing", 5, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LiquidGenerator::Layout layout = LiquidGenerator::PlanFill(c.Width, c.Height, c.Diameter);
        EXPECT_EQ(layout.Rows, c.Rows) << c.Name;
        EXPECT_EQ(layout.Columns, c.Columns) << c.Name;
    }
    // Position takes the row first, then the column. With diameter 0.5, column 3 lies at 3 * 0.5 =
    // 1.5, row 1 is 0.8 * 0.5 = 0.4 up, and row 2 is back at the left edge because the shift
    // alternates.
    const LiquidGenerator::Layout layout = LiquidGenerator::PlanFill(5, 5, 0.5f);
    EXPECT_FLOAT_EQ(layout.Position(0, 0).x, 0);
    EXPECT_FLOAT_EQ(layout.Position(0, 3).x, 1.5f);
    EXPECT_FLOAT_EQ(layout.Position(1, 0).x, 0.25f) << "odd rows start half a diameter right";
    EXPECT_FLOAT_EQ(layout.Position(1, 0).y, 0.4f) << "rows 0.8 diameters apart";
    EXPECT_FLOAT_EQ(layout.Position(2, 0).x, 0);
}

// Runs molecules in a started level and tallies the water and lava reports. The tallies are
// optionals because they need the event service, which SetUp fetches after StartLevel.
class FluidTest : public PlayTest::LevelRig {
protected:
    void SetUp() override {
        StartLevel();
        m_Water.emplace(*GameEntry::Event());
        m_Lava.emplace(*GameEntry::Event());
    }
    // Drops the tallies before the fixture's destructors begin.
    void TearDown() override { m_Water.reset(), m_Lava.reset(); }

    // The molecule has no parent, which is what lets ActiveRoots count it. The result is
    // dereferenced unchecked, so kind must name an existing template.
    Engine::SceneObject& Molecule(std::string_view kind, Vec2 at) {
        return *GameEntry::Scene()->Instantiate("ElementTemplates/" + std::string(kind), nullptr,
                                                Engine::Vec3(at, 0), {});
    }
    // A plain static floor: no interaction element anywhere on it.
    void Floor(Vec2 at, Vec2 size) {
        Engine::SceneObject& floor = World().CreateObject("Floor");
        floor.GetTransform().SetPosition(Engine::Vec3(at, 0));
        floor.AddComponent<Engine::BoxCollider>().SetSize(size);
    }
    // Objects switched off or on their way to destruction are left out, so lava that has turned to
    // stone no longer counts. Anything below a parent is not seen either.
    int ActiveRoots(std::string_view name) const {
        int count = 0;
        for (const auto& root : World().Roots())
            if (root->Name() == name && root->ActiveSelf() && !root->IsDestroying()) ++count;
        return count;
    }

    std::optional<MechanismTest::EventTally<GameMain::WaterElementEventArgs>> m_Water;
    std::optional<MechanismTest::EventTally<GameMain::MagmaElementEventArgs>> m_Lava;
};

TEST_F(FluidTest, ASourceFillsItsAreaWithCopiesOfItsMolecule) {
    Engine::SceneObject& source = World().CreateObject("Source");
    source.GetTransform().SetPosition({10, 30, 0});
    auto& generator = source.AddComponent<LiquidGenerator>();
    generator.m_TemplateElement = "ElementTemplates/Water";  // radius 0.1: diameter 0.2
    // At diameter 0.2 this is 1 / 0.2 = 5 columns and 0.6 / 0.2 = 3 rows. The fields have to be
    // set before GenerateFluid, which reads them and adds the children within the call.
    generator.m_Width = 1;
    generator.m_Height = 0.6f;
    generator.GenerateFluid();
    const auto& children = source.GetTransform().Children();
    ASSERT_EQ(children.size(), 15u) << "3 rows of 5";
    // Children are in row order, so index 5 opens the second row: half a diameter right and 0.8 *
    // 0.2 = 0.16 up. Index 14 is the third row's last column, at 10 + 4 * 0.2 = 10.8 in the world.
    EXPECT_NEAR(children[5]->LocalPosition().x, 0.1f, 1e-5f) << "the second row, shifted";
    EXPECT_NEAR(children[5]->LocalPosition().y, 0.16f, 1e-5f);
    EXPECT_NEAR(children[14]->Position().x, 10.8f, 1e-5f);
    EXPECT_TRUE(children[14]->Owner().GetComponent<GameMain::WaterElement>());

    Engine::SceneObject& low = World().CreateObject("LowSource");
    auto& lowGenerator = low.AddComponent<LiquidGenerator>();
    lowGenerator.m_TemplateElement = "ElementTemplates/Water";
    // 0.1 / 0.2 is exactly the half that rounds to no row.
    lowGenerator.m_Height = 0.1f;
    lowGenerator.GenerateFluid();
    Frames(1);
    EXPECT_TRUE(low.GetTransform().Children().empty()) << "an area half a diameter high gets no molecule";
}

TEST_F(FluidTest, MoleculesReportOtherFluidsBothWaysButNotTheirOwnKindOrPlainWalls) {
    // The floor's top is at 29.5 + 0.2 = 29.7, so water of radius 0.1 placed at 29.8 rests on it.
    // The neighbours 0.19 away overlap the middle one slightly and touch it from the start.
    Floor({0, 29.5f}, {4, 0.4f});
    Engine::SceneObject& water = Molecule("Water", {0, 29.8f});
    Molecule("Water", {0.19f, 29.8f});
    Molecule("Water", {-0.19f, 29.8f});
    Frames(30);
    EXPECT_EQ(m_Water->Count(), 0) << "water touching water and the floor";

    const GameMain::BaseInteractionElement* waterTarget = nullptr;
    const GameMain::BaseInteractionElement* lavaTarget = nullptr;
    // Each callback overwrites its target, so the last report is the one compared. For water that
    // is enough, since whichever molecule reports must name the same lava.
    m_Water->OnRecord = [&](const auto& e) { waterTarget = e.TargetElement(); };
    m_Lava->OnRecord = [&](const auto& e) { lavaTarget = e.TargetElement(); };
    // Starts 0.25 above the centre of the middle water and falls onto it.
    Engine::SceneObject& lava = Molecule("Magma", {0, 30.05f});
    Frames(20);
    ASSERT_GE(m_Water->Count(), 1);
    ASSERT_EQ(m_Lava->Count(), 1) << "the first report silences the lava as it starts to cool";
    EXPECT_EQ(lavaTarget, water.GetComponent<GameMain::WaterElement>());
    EXPECT_EQ(waterTarget, lava.GetComponent<GameMain::MagmaElement>());
}

TEST_F(FluidTest, LavaOntoWaterCoolsIntoOneStoneWhereTheLavaWas) {
    Floor({0, 29.5f}, {4, 0.4f});
    for (float x : {-0.38f, -0.19f, 0.0f, 0.19f, 0.38f}) Molecule("Water", {x, 29.8f});
    // Just over 0.2 from the waters at 0 and 0.19, so it drops into the gap between them within a
    // few steps. Contact with two waters must still leave one stone.
    Engine::SceneObject& lava = Molecule("Magma", {0.1f, 29.98f});
    auto& element = *lava.GetComponent<GameMain::MagmaElement>();
    // Long enough to touch the water, too short to finish cooling, so the state in between can be
    // checked.
    Frames(3);
    EXPECT_FALSE(element.CanTrigger());
    EXPECT_TRUE(element.m_Trigger->InPhysics()) << "cooling lava stays solid until the stone comes";
    RunSeconds(1);
    EXPECT_EQ(ActiveRoots("Stone"), 1);
    EXPECT_FALSE(lava.ActiveSelf());
    EXPECT_EQ(ActiveRoots("Water"), 5) << "water stays water";
}

// Stones from the first lava to touch the water lie between the water and the rest of the pool; lava
// touching them cools too, so a whole pool poured into water turns to stone.
TEST_F(FluidTest, APoolOfLavaPouredIntoWaterCoolsEntirely) {
    Floor({0, 29.5f}, {4, 0.4f});
    // The walls' inner faces are at -1.1 and 1.1 and their tops at 31.5, which keeps the pool
    // above the water instead of letting it run off the floor.
    Floor({-1.2f, 30.5f}, {0.2f, 2});
    Floor({1.2f, 30.5f}, {0.2f, 2});
    // The same staggered packing a source uses at diameter 0.2: columns 0.2 apart, odd rows
    // shifted by 0.1, rows 0.16 apart. Even rows run from -1.0 to 0.8 and odd ones from -0.9 to
    // 0.9, so both fit between the walls.
    auto row = [](int r, int c) { return Vec2{-1.0f + 0.2f * static_cast<float>(c) + 0.1f * static_cast<float>(r % 2), 0.16f * static_cast<float>(r)}; };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c) Molecule("Water", row(r, c) + Vec2{0, 29.8f});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c) Molecule("Magma", row(r, c) + Vec2{0, 30.8f});
    RunSeconds(3);
    // One stone for each lava molecule, 4 * 10 = 40, and all 3 * 10 waters left as they were.
    EXPECT_EQ(ActiveRoots("Magma"), 0);
    EXPECT_EQ(ActiveRoots("Stone"), 40);
    EXPECT_EQ(ActiveRoots("Water"), 30);
}

TEST_F(FluidTest, GasGainsItsOwnLiftEveryPhysicsStepOnTopOfOtherForces) {
    struct Case {
        const char* Name;
        bool WorldGravity;
        float Lift;
    };
    // With gravity the five steps must add 5 * (2 - 9.81) = -39.05 times the fixed step, which
    // shows that the lift adds to gravity and does not replace it. The last case has neither
    // force, so its speed must not change.
    const Case cases[] = {{"lift alone", false, 2}, {"lift against the world's gravity", true, 2}, {"no lift", false, 0}};
    for (const Case& c : cases) {
        Engine::SceneObject& object = World().CreateObject("Gas");
        object.SetTag("PoisonGas");
        object.GetTransform().SetPosition(Engine::Vec3(NextSpot(), 0));
        auto& body = object.AddComponent<Engine::RigidBody>();
        body.SetUseGravity(c.WorldGravity);
        object.AddComponent<Engine::CircleCollider>().SetRadius(0.1f);
        auto& gas = object.AddComponent<GameMain::PoisonGasElement>();
        gas.m_Rigidbody = &body;
        gas.m_Gravity = {0, c.Lift, 0};
        Frames(1);  // started
        // Read after the starting frame, so speed gained during that frame does not enter the
        // difference.
        const float before = body.Velocity().y;
        Steps(5);
        const float gravity = c.WorldGravity ? -9.81f : 0;
        EXPECT_NEAR(body.Velocity().y - before, 5 * (c.Lift + gravity) * Engine::Time::FixedDeltaTime, 1e-4f) << c.Name;
        // The frame after Destroy lets the object go before the next case builds its own.
        World().Destroy(object);
        Frames(1);
    }
}

}  // namespace
