/*
 * Checks that physics can be set up from JSON, in two parts: the settings file with its layers and
 * ignored pairs, and the component fields written in scene files. Settings are loaded or parsed
 * and then given to a PhysicsWorld, which shares the layer names with its World. Scene text goes
 * through a type registry and a loader, and the results are read back from the live components.
 * Bad settings must fail with a SceneFileError that says where the mistake is.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "engine/SceneFileError.h"
#include "engine/SceneLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeAttachment.h"

namespace PhysicsTest {

TEST(PhysicsSettingsTest, TheGamesFileNamesTheLayersThePartsUse) {
    PhysicsSettings s =
        PhysicsSettings::Load(std::string(PINFALL_SOURCE_ASSET_DIR) + "/GameMain/Settings/Physics.json");
    // A negative number counts as a layer the file does not name.
    for (const char* name : {"Default", "Wall", "Bolt", "Hard", "Stone", "Trigger", "OnlyPhysics", "Coin"})
        EXPECT_GE(s.NameToLayer(name), 0) << name;
    EXPECT_TRUE(s.LayersIgnore(s.NameToLayer("OnlyPhysics"), s.NameToLayer("Trigger")));
    EXPECT_FALSE(s.LayersIgnore(s.NameToLayer("OnlyPhysics"), s.NameToLayer("Wall")));
    World world;
    PhysicsWorld physics(world, s);
    // The World's own layer table must give the same numbers, since objects take their layers from
    // the World while masks come from physics.
    EXPECT_EQ(world.Layers().NameToLayer("Bolt"), s.NameToLayer("Bolt"));
    // A mask has one bit for each layer number: with Wall at 3 and Bolt at 4 it would be 8 | 16 =
    // 24.
    EXPECT_EQ(physics.GetMask({"Wall", "Bolt"}),
              (1u << s.NameToLayer("Wall")) | (1u << s.NameToLayer("Bolt")));
}

TEST(PhysicsSettingsTest, ABadFileIsNamedWithWhereAndWhat) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    // The path counts from zero: /ignore/0/1 is the second name of the first pair.
    const Case cases[] = {
        {R"({"layers": ["Default", "Wall"], "ignore": [["Wall", "Lava"]]})",
         "/ignore/0/1: unknown layer 'Lava'"},
        {R"({"layers": ["Default", "Wall", "Wall"]})", "/layers/2: layer 'Wall' is named twice"},
        {R"({"gravity": [0]})", "/gravity: expected [x, y]"},
        {R"({"subSteps": 0})", "/subSteps: expected a whole number of at least 1"},
        {R"({"ignore": [["Default"]]})", "/ignore/0: expected two layer names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            PhysicsSettings::FromJson(Json::parse(c.Text), "Physics.json");
            // Reached only if the bad text was accepted. It records a failure without leaving the
            // loop, so the other cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string("Physics.json: ") + c.Message));
        }
    }
    // A file that cannot be found ends in the same exception type as one with bad content.
    EXPECT_THROW(PhysicsSettings::Load("/no/such/Physics.json"), SceneFileError);
}

TEST(PhysicsSettingsTest, SceneFilesAuthorTheComponentsFields) {
    World world;
    PhysicsWorld physics(world, TestSettings());
    TypeRegistry types;
    // The types are registered before the scene is loaded, since the scene text refers to
    // components by type name.
    RegisterPhysicsComponents(types);
    // This scene needs nothing from the callback, so it simply throws if it is called.
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    const char* text = R"({"objects": [
        {"name": "Ground", "layer": "Wall", "components": [
            {"type": "EdgeCollider", "m_Points": [[-5, 0], [5, 0]]}]},
        {"name": "Crate", "position": [0, 2], "tag": "Stone", "components": [
            {"type": "RigidBody", "m_Mass": 3, "m_FreezeRotation": true, "m_UseGravity": false},
            {"type": "BoxCollider", "m_Size": [2, 1], "m_Offset": [0, 0.5]},
            {"type": "CapsuleCollider", "m_IsTrigger": true, "m_IgnoreSameTag": true, "m_Direction": "Horizontal"}]},
        {"name": "Hang", "components": [
            {"type": "Rope", "m_Length": 1, "m_Phase": 7},
            {"type": "RopeAttachment", "m_Target": "Crate"},
            {"type": "PhysicsPointerRaycaster", "m_EventLayers": ["Wall"]}]}]})";
    loader.LoadScene(SceneLoader::Parse(text, "level.json"), "level.json", 1);
    world.FixedStep();
    SceneObject& crate = *world.FindRoot("Crate");
    auto& body = *crate.GetComponent<RigidBody>();
    EXPECT_NEAR(body.Mass(), 3, 1e-5f);
    EXPECT_TRUE(body.FreezeRotation());
    EXPECT_FALSE(body.UseGravity());
    auto& box = *crate.GetComponent<BoxCollider>();
    EXPECT_EQ(box.Size(), (Vec2{2, 1}));
    // With the offset the box is centred at (0, 2.5) and covers y 2 to 3. Without it the top would
    // be at 2.5 and this point would lie outside.
    EXPECT_TRUE(box.OverlapPoint({0.9f, 2.9f}));
    auto& capsule = *crate.GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule.IsTrigger() && capsule.IgnoresSameTag());
    EXPECT_TRUE(capsule.OverlapPoint({0.9f, 2}));  // lying along x
    SceneObject& hang = *world.FindRoot("Hang");
    EXPECT_EQ(hang.GetComponent<Rope>()->Phase(), 7);
    EXPECT_EQ(hang.GetComponent<RopeAttachment>()->Target(), &crate.GetTransform());
    EXPECT_EQ(hang.GetComponent<PhysicsPointerRaycaster>()->EventMask(), physics.GetMask({"Wall"}));
    RaycastHit hit;
    // The ray comes down through the crate, but the mask lets it see only Ground, whose line is 10
    // below the start.
    EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, physics.GetMask({"Wall"})));
    // Empties the world while physics still exists, as the fixture's destructor does for the other
    // tests.
    world.Clear();
}

}  // namespace PhysicsTest
