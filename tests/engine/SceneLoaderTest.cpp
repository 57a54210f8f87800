/*
 * Checks that scene text becomes live objects with their fields and references set, or is refused
 * as a whole with an error that names the file and the place. The fixture adds a layer and a
 * template to a probe loader; tests parse JSON, load it into the world and inspect the Probe
 * components. Objects are built first and references resolved afterwards, before Create runs.
 * Failure tests also look at the world's roots, because a refused load must leave none behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/JsonText.h"
#include "engine/SceneLoader.h"
#include "engine/SceneProbe.h"
#include "framework_support/ReadFile.h"

using namespace Engine;

namespace {

using SceneProbe::Kind;
using SceneProbe::Probe;

// PINFALL_TEST_DIR has to be defined by the build as a string, since it is turned into a
// std::string and joined with the fixture's path.
std::string ReadFixture(const std::string& name) {
    return FrameworkTest::ReadFile(std::string(PINFALL_TEST_DIR) + "/fixtures/" + name);
}

// The probe's loader with a "Bolt" layer and the Bolt template from the fixtures.
struct SceneLoaderTest : testing::Test, SceneProbe::ProbeLoader {
    // The base classes are constructed before this body runs, so the world and the template map
    // already exist. Layer 8 gets its name here because scene files refer to layers by name, and
    // an unknown name is an error.
    SceneLoaderTest() {
        world.Layers().SetName(8, "Bolt");
        templates["Bolt"] = SceneLoader::Parse(ReadFixture("Bolt.json"), "Bolt");
    }

    // Parses and loads under the same file name, so both syntax errors and content errors mention
    // "level.json". The 3 is the scene id that the loaded roots carry.
    std::vector<SceneObject*> Load(const std::string& text) {
        return loader.LoadScene(SceneLoader::Parse(text, "level.json"), "level.json", 3);
    }
};

TEST_F(SceneLoaderTest, TemplateFieldsAndReferencesAreReadBeforeCreate) {
    SceneObject& bolt = loader.Instantiate("Bolt", nullptr, {4, 5, 0}, Quat::FromZ(0));
    Probe& p = *bolt.GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p.m_Speed, 2.5f);
    EXPECT_EQ(p.m_Count, 3);
    EXPECT_FALSE(p.m_Open);
    EXPECT_EQ(p.m_Label, "bolt");
    EXPECT_EQ(p.m_Offset, (Vec3{1, 2, 0}));
    EXPECT_NEAR(p.m_Tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(p.m_Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p.m_Kind, Kind::Pin);
    EXPECT_THAT(p.m_Steps, testing::ElementsAre(0.5f, 1.0f));
    // A reference path in a template is resolved within the new instance, so m_Target is this
    // bolt's own Pin child.
    EXPECT_EQ(p.m_Target.Get(), &bolt.GetTransform().Find("Pin")->Owner());
    EXPECT_EQ(p.m_Self.Get(), &p);
    // Set by the probe inside OnCreate, this proves that the reference was resolved before the
    // hook ran and not merely by the time the test looks.
    EXPECT_TRUE(p.targetSeenAtCreate);
    EXPECT_TRUE(bolt.CompareTag("Bolt"));
    Vec3 pin = p.m_Target->GetTransform().Position();
    EXPECT_NEAR(pin.x, 4, 1e-5);
    EXPECT_NEAR(pin.y, 6, 1e-5);
}

// Hero refers to Door/Pin, which comes later in the file, and Door refers back to Hero; neither
// order of loading could satisfy both, so references have to wait until all objects exist. In
// "overrides" the empty key addresses the root of the template and "Pin" a child by its path.
// Fields left out keep the template's value, such as m_Count 3.
TEST_F(SceneLoaderTest, InstanceOverridesApplyOnTopOfTheTemplate) {
    auto roots = Load(R"({
      "objects": [
        { "name": "Hero", "components": [ { "type": "Probe", "m_Target": "Door/Pin" } ] },
        { "template": "Bolt", "name": "Door", "layer": "Bolt", "position": [1, 1, 0],
          "overrides": {
            "": { "Probe": { "m_Speed": 9, "m_Target": "Hero" } },
            "Pin": { "active": false, "tag": "Pin", "Probe": { "m_Label": "pin" } } } }
      ] })");
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& door = *roots[1];
    EXPECT_EQ(door.Name(), "Door");
    EXPECT_EQ(door.Layer(), 8);
    EXPECT_EQ(door.SceneId(), 3);
    Probe& p = *door.GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p.m_Speed, 9);
    EXPECT_EQ(p.m_Count, 3) << "what the instance does not override stays";
    EXPECT_EQ(p.m_Target.Get(), roots[0]) << "refs in overrides resolve in the scene";
    SceneObject& pin = door.GetTransform().Find("Pin")->Owner();
    EXPECT_FALSE(pin.ActiveInHierarchy());
    EXPECT_TRUE(pin.CompareTag("Pin"));
    EXPECT_EQ(pin.GetComponent<Probe>()->m_Label, "pin");
    // The pin is inactive through its override, yet its OnCreate has run.
    EXPECT_FALSE(pin.GetComponent<Probe>()->created == false);
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->m_Target.Get(), &pin);
}

// The template leaves a reference to its own Pin waiting for slot 0 of m_Targets. The override
// replaces the array with three entries, so that waiting reference has to be discarded, or it
// could overwrite A in slot 0 when references are resolved. The repeated "A" keeps its own slot,
// hence the size of 3.
TEST_F(SceneLoaderTest, AnOverriddenReferenceArrayDropsTheTemplatesPendingReferences) {
    templates["Gate"] = SceneLoader::Parse(
        R"({ "components": [ { "type": "Probe", "m_Targets": ["Pin"] } ], "children": [ { "name": "Pin" } ] })",
        "Gate");
    auto roots = Load(R"({ "objects": [
        { "name": "A" }, { "name": "B" },
        { "template": "Gate", "overrides": { "": { "Probe": { "m_Targets": ["A", "B", "A"] } } } } ] })");
    const auto& targets = roots[2]->GetComponent<Probe>()->m_Targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].Get(), roots[0]);
    EXPECT_EQ(targets[1].Get(), roots[1]);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message;  // part of the error
};

// Takes the world and loader from SceneLoaderTest and adds the parameter interface, so each bad
// file starts with an empty world.
class BadSceneTest : public SceneLoaderTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWholeWithFileAndPath) {
    const BadFile& bad = GetParam();
    try {
        Load(bad.text);
        FAIL() << "loaded";
    } catch (const SceneFileError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("level.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr(bad.message));
    }
    // In cases such as unknown_type the first object is valid and the second is not, so this also
    // covers objects that were fine by themselves.
    EXPECT_TRUE(world.Roots().empty()) << "nothing half-built stays";
}

// Messages give the place as a path of keys and array indexes: /objects/1/components/0/type is the
// type of the first component of the second object. In an override path a dot stands for the empty
// key, the template's root. The float maximum is about 3.403e38, so 3.5e38 lies just above it and
// 1e39 well above. -1e400 does not even fit a double and is already refused by the JSON parser,
// which is why that message has no path of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    testing::Values(
        BadFile{"syntax", R"({ "objects": [ { "name": "A", } )", "not valid JSON"},
        BadFile{"no_objects", R"({ "things": [] })", "\"objects\" array"},
        BadFile{"unknown_type", R"({ "objects": [ {"name": "A"}, {"components": [ {"type": "Nope"} ]} ] })",
                "/objects/1/components/0/type: unknown component type 'Nope'"},
        BadFile{"unknown_field", R"({ "objects": [ {"components": [ {"type": "Probe", "m_Sped": 1} ]} ] })",
                "/objects/0/components/0/m_Sped: component 'Probe' has no field"},
        BadFile{"wrong_type", R"({ "objects": [ {"components": [ {"type": "Probe", "m_Count": "x"} ]} ] })",
                "/objects/0/components/0/m_Count: expected a whole number"},
        BadFile{"bad_enum", R"({ "objects": [ {"components": [ {"type": "Probe", "m_Kind": "Rope"} ]} ] })",
                "expected one of Pin, Parallel"},
        BadFile{"dangling_ref",
                R"({ "objects": [ {"name": "A", "components": [ {"type": "Probe", "m_Target": "B/C"} ]} ] })",
                "/objects/0/components/0/m_Target: no object at path 'B/C'"},
        BadFile{"unknown_layer", R"({ "objects": [ {"layer": "Lava"} ] })",
                "/objects/0/layer: unknown layer"},
        BadFile{"missing_template", R"({ "objects": [ {"template": "Rope"} ] })",
                "template 'Rope' cannot be read"},
        BadFile{"bad_override", R"({ "objects": [ {"template": "Bolt", "overrides": {"Nut": {}}} ] })",
                "the template has no object at 'Nut'"},
        BadFile{"unknown_key", R"({ "objects": [ {"nmae": "A"} ] })", "/objects/0: unknown key 'nmae'"},
        // Numbers a float cannot hold would reach physics as infinity.
        BadFile{"huge_position", R"({ "objects": [ {"position": [0, 1e39]} ] })",
                "/objects/0/position/1: the number 1e+39 is out of range"},
        BadFile{"overflowed_number", R"({ "objects": [ {"scale": -1e400} ] })",
                "number overflow parsing '-1e400'"},
        BadFile{"huge_scale", R"({ "objects": [ {"scale": 3.5e38} ] })", "/objects/0/scale: the number"},
        BadFile{"huge_rotation", R"({ "objects": [ {"rotation": 1e39} ] })",
                "/objects/0/rotation: the number"},
        BadFile{"huge_field",
                R"({ "objects": [ {"components": [ {"type": "Probe", "m_Offset": [1, 2, 1e39]} ]} ] })",
                "/objects/0/components/0/m_Offset/2: the number 1e+39 is out of range"},
        BadFile{"huge_override",
                R"({ "objects": [ {"template": "Bolt", "overrides": {"": {"position": [3.5e38, 0]}}} ] })",
                "/objects/0/overrides/./position/0: the number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Objects nested in "children" arrays, depth levels of them.
std::string NestedScene(int depth) {
    // For depth 1 the result is {"objects": [{"children": []}]}. The first loop opens an object
    // and its array per level, and the second closes them in pairs.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneLoaderTest, NestingIsRefusedWhileParsingBeyondASaneDepth) {
    // Each object adds two levels (the object and its children array); the outer object and its list add two.
    const int deepest = (JsonText::MaxDepth - 2) / 2;
    EXPECT_EQ(Load(NestedScene(deepest)).size(), 1u);
    // With a limit of 128 the deepest accepted scene has (128 - 2) / 2 = 63 objects, which makes
    // exactly 128 levels; 64 objects make 130 and fail. 60000 stands for input on which unlimited
    // recursion could exhaust the stack, so the refusal has to come during parsing.
    for (int depth : {deepest + 1, 60000}) {
        try {
            Load(NestedScene(depth));
            FAIL() << "loaded " << depth;
        } catch (const SceneFileError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("level.json: /: not valid JSON"));
            EXPECT_THAT(e.what(), testing::HasSubstr("nest deeper than 128"));
        }
    }
}

// Parsing succeeds, because the nested name is looked up when the template is instanced. Without a
// check there, building Loop would need another Loop without end. The empty roots show that the
// partly built chain is removed.
TEST_F(SceneLoaderTest, ATemplateThatIncludesItselfIsRefused) {
    templates["Loop"] = SceneLoader::Parse(R"({ "children": [ { "template": "Loop" } ] })", "Loop");
    EXPECT_THROW(loader.Instantiate("Loop", nullptr, {}, {}), SceneFileError);
    EXPECT_TRUE(world.Roots().empty());
}

}  // namespace
