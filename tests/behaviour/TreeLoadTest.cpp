/*
 * Covers how behaviour trees get from scene text into a world: from a level file, from a template,
 * and from an override that replaces a template's tree. Object references are checked by their
 * effect, as the walk action copies its target's position into the Walker. The last test feeds in
 * malformed trees and expects an error that names the faulty place, with no objects left in the
 * world.
 */
#include <gtest/gtest.h>

#include "behaviour/BehaviourRig.h"
#include "framework_support/ReadFile.h"

namespace BehaviourTest {
namespace {

std::string ReadFixture(const std::string& name) {
    return FrameworkTest::ReadFile(std::string(PINFALL_TEST_DIR) + "/fixtures/" + name);
}

struct TreeLoadTest : testing::Test {
    BehaviourRig rig;
    // The rig's loader looks templates up by this name and throws for one it does not find, so the
    // entry must be there before a scene uses it.
    TreeLoadTest() { rig.templates["Guard"] = SceneLoader::Parse(ReadFixture("Guard.json"), "Guard"); }
};

TEST_F(TreeLoadTest, ATreeFromALevelFileWaitsForItsBoltAndWalksToItsTarget) {
    rig.loader.LoadScene(SceneLoader::Parse(ReadFixture("Level.json"), "Level.json"), "Level.json", 1);
    Walker& walker = *rig.world.Find("Hero")->GetComponent<Walker>();
    rig.Frames(2);
    EXPECT_EQ(walker.m_Commands, 0) << "the bolt is closed";
    rig.world.Find("Level/Bolt1")->GetComponent<Lock>()->m_Open = true;
    rig.Frames(2);
    // The tree completes in each frame and starts again in the next, so two frames with the bolt
    // open give two commands.
    EXPECT_EQ(walker.m_Commands, 2) << "a new command on every tick";
    EXPECT_EQ(walker.m_Destination, (Vec3{3, 1, 0}));
}

TEST_F(TreeLoadTest, ReferencesInATemplateTreeResolveFromTheTemplateRoot) {
    // The instance stands at x = 10 and its walker is sent to x = 8, so the reference leads to a
    // target placed relative to this instance.
    rig.Load(R"({"objects": [{"template": "Guard", "position": [10, 0, 0]}]})");
    rig.Frames(1);
    EXPECT_EQ(rig.world.Find("Guard")->GetComponent<Walker>()->m_Destination, (Vec3{8, 0, 0}));
}

TEST_F(TreeLoadTest, AnInstanceMayReplaceItsTemplateTree) {
    // The template's tree is freed before its reference would have been resolved into it.
    rig.Load(R"({"objects": [
      {"name": "Treasure", "position": [5, 5, 0]},
      {"template": "Guard", "overrides": {"": {"BehaviourTree": {
        "m_Root": {"task": "Sequence", "children": [{"task": "WalkAction", "m_Target": "Treasure"}]}}}}}]})");
    // The destination must be Treasure's position, which shows that the override's own reference
    // was resolved in the scene.
    rig.Frames(1);
    EXPECT_EQ(rig.world.Find("Guard")->GetComponent<Walker>()->m_Destination, (Vec3{5, 5, 0}));
}

TEST_F(TreeLoadTest, ABadTreeIsRefusedWithTheFileAndPathAndNothingIsLeft) {
    // Counted from zero: Hero is the second object after Level, and the tree is its second
    // component after Walker.
    const std::string at = "level.json: /objects/1/components/1/m_Root";
    std::string deep = R"({"task": "Wait"})";
    // Wraps the Wait in MaxDepth inverters, which makes one level more than the limit: 64
    // inverters and the Wait are 65 tasks.
    for (int i = 0; i < BehaviourTaskRegistry::MaxDepth; ++i)
        deep = R"({"task": "Inverter", "child": )" + deep + "}";
    const struct {
        std::string Root;
        std::string Error;
    } cases[] = {
        {R"({"task": "Sequence", "children": [{"task": "Wait"}, {"task": "Jump"}]})",
         at + "/children/1/task: unknown task type 'Jump'"},
        {R"({"task": "Wait", "m_Seconds": "soon"})", at + "/m_Seconds: expected a number, got \"soon\""},
        {R"({"task": "Wait", "m_Second": 1})", at + "/m_Second: task 'Wait' has no field 'm_Second'"},
        {R"("Sequence")", at + ": a task is an object with a \"task\" name, got \"Sequence\""},
        {R"({"task": "Wait", "children": [{"task": "Wait"}]})",
         at + "/children: task 'Wait' takes no child tasks"},
        {R"({"task": "Inverter"})", at + ": task 'Inverter' needs a \"child\" task"},
        {R"({"task": "Inverter", "children": [{"task": "Wait"}]})",
         at + "/children: task 'Inverter' takes \"child\", not \"children\""},
        {R"({"task": "Selector", "child": {"task": "Wait"}})",
         at + "/child: task 'Selector' takes \"children\", not \"child\""},
        {R"({"task": "Sequence", "children": []})",
         at + "/children: expected a non-empty array of tasks, got []"},
        {R"({"task": "WalkAction", "m_Target": "Level/Nowhere"})",
         at + "/m_Target: no object at path 'Level/Nowhere'"},
        {R"({"task": "LockConditional", "m_Lock": "Level"})",
         at + "/m_Lock: object 'Level' has no component of the referenced type"},
        {deep, "tasks nest deeper than 64"},
    };
    for (auto& c : cases) {
        // A new world for each case, so that objects left by one failed load cannot show up in the
        // next.
        BehaviourRig fresh;
        const std::string text = R"({"objects": [{"name": "Level"}, {"name": "Hero", "components": [
            {"type": "Walker"}, {"type": "BehaviourTree", "m_Root": )" +
                                 c.Root + "}]}]}";
        try {
            fresh.Load(text);
            ADD_FAILURE() << "accepted " << c.Root;
        } catch (const SceneFileError& e) {
            // Only a part of the message has to match, which lets the depth case leave out its
            // long path.
            EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
        }
        // Level itself is valid, yet it must be gone too: a load that fails midway takes back the
        // objects it had made.
        EXPECT_TRUE(fresh.world.Roots().empty());
    }
}

}  // namespace
}  // namespace BehaviourTest
