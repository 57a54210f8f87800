/*
 * Pins down the order in which a world calls component hooks, and how transforms and component
 * queries follow the object tree. Recorder components write "Object.Hook" lines into a shared
 * journal; a test drives the world by frames, often clears the journal to drop the setup lines,
 * and compares what is left in exact order. Activation changes show up in the journal at once,
 * while destruction waits for the sweep at the end of the frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/World.h"

using namespace Engine;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;

namespace {

struct LifecycleTest : testing::Test {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
};

// The hooks run in passes over the whole batch: Create for all objects, parents before children,
// then Enable for all, then Start and Update in the first frame. A component can thus rely in
// Enable on its neighbours having been created.
TEST_F(LifecycleTest, SceneGoesLiveCreateAllThenEnableThenStartBeforeFirstUpdate) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const char* name : {"A", "B"}) {
        roots.push_back(world.CreateDetached(name));
        roots.back()->AddComponent<Recorder>(&journal);
    }
    // A1 gets its recorder after B does, yet A1.Create is expected before B.Create. Adding a
    // component to a detached object therefore runs no hook; Create waits for AttachRoots and
    // follows the tree.
    auto child = world.CreateDetached("A1");
    child->AddComponent<Recorder>(&journal);
    roots[0]->AdoptChild(std::move(child));
    world.AttachRoots(std::move(roots), 7);
    world.Frame(1.0f / 60);

    EXPECT_THAT(journal, ElementsAre("A.Create", "A1.Create", "B.Create", "A.Enable", "A1.Enable", "B.Enable",
                                     "A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update"));
    EXPECT_EQ(world.FindRoot("A")->SceneId(), 7);
}

TEST_F(LifecycleTest, SubtreeSwitchedOffAndOnDisablesAndEnablesEverythingBelow) {
    SceneObject& root = world.CreateObject("Root");
    root.AddComponent<Recorder>(&journal);
    SceneObject& mid = world.CreateObject("Mid", &root.GetTransform());
    mid.AddComponent<Recorder>(&journal);
    SceneObject& leaf = world.CreateObject("Leaf", &mid.GetTransform());
    leaf.AddComponent<Recorder>(&journal);
    leaf.SetActive(false);  // stays off when its parent comes back
    world.Frame(1.0f / 60);
    journal.clear();

    // Leaf is already off by its own flag, so it writes no Disable here and no Enable when Root
    // returns. Mid keeps its own flag set and is inactive through its parent alone.
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Root.Disable", "Mid.Disable"));
    EXPECT_FALSE(mid.ActiveInHierarchy());
    EXPECT_TRUE(mid.ActiveSelf());

    journal.clear();
    world.Frame(1.0f / 60);
    EXPECT_TRUE(journal.empty()) << "inactive components get no update";

    root.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Root.Enable", "Mid.Enable"));
    EXPECT_FALSE(leaf.ActiveInHierarchy());
}

// Create runs even while the object is inactive, but Enable waits for activation and Start for the
// next frame after that. The second check lists Create once, so activation does not repeat it.
TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsFirstEnabled) {
    SceneObject& o = world.CreateObject("O");
    o.SetActive(false);
    o.AddComponent<Recorder>(&journal);
    world.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("O.Create"));
    o.SetActive(true);
    world.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("O.Create", "O.Enable", "O.Start", "O.Update"));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndRefsReadNone) {
    SceneObject& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>(&journal);
    SceneObject& child = world.CreateObject("C", &parent.GetTransform());
    Recorder& recorder = child.AddComponent<Recorder>(&journal);
    Ref<SceneObject> parentRef(parent);
    Ref<Recorder> childRecorder(recorder);
    // The Transform is referenced as well, to show that the built-in component of a child is
    // cleared along with the subtree.
    Ref<Transform> childTransform(child.GetTransform());
    world.Frame(1.0f / 60);
    journal.clear();

    parent.Destroy();
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parentRef->IsDestroying());
    // Runs just the closing part of a frame, so no Update lines get into the journal. The sweep
    // finishes the parent's Disable and Destroy before it turns to the child.
    world.LateUpdateAndSweep();

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_FALSE(childTransform);
    EXPECT_THAT(journal, ElementsAre("P.Disable", "P.Destroy", "C.Disable", "C.Destroy"));
    EXPECT_EQ(world.FindRoot("P"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    SceneObject& o = world.CreateObject("O");
    Recorder& r = o.AddComponent<Recorder>(&journal);
    world.Frame(1.0f / 60);
    journal.clear();
    // Destruction is deferred for single components too, so the recorder still gets the Update of
    // the coming frame before the sweep disables and destroys it.
    world.Destroy(r);
    world.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("O.Update", "O.Disable", "O.Destroy"));
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameUpdatesFromTheNextOne) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void OnUpdate() override {
            if (spawned) return;
            spawned = true;
            // Create and Enable run inside this call, in the middle of the update pass. Start and
            // Update wait for the next frame, so the new component does not join the pass already
            // under way.
            GetWorld().CreateObject("Late").AddComponent<Recorder>(journal);
        }
    };
    world.CreateObject("S").AddComponent<Spawner>().journal = &journal;
    world.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("Late.Create", "Late.Enable"));
    world.Frame(1.0f / 60);
    EXPECT_THAT(journal, ElementsAre("Late.Create", "Late.Enable", "Late.Start", "Late.Update"));
}

TEST(TransformTest, WorldPoseFollowsParentAndReparentingKeepsIt) {
    World world;
    SceneObject& parent = world.CreateObject("P");
    SceneObject& child = world.CreateObject("C", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({2, 0, 0});
    parent.GetTransform().SetLocalRotation(Quat::FromZ(90));
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});

    // The child's local (1,0,0) is scaled by 2 to (2,0,0), turned 90 degrees to (0,2,0) and moved
    // by the parent's (2,0,0) to (2,2,0). The same turn takes Right to +y and Up to -x.
    Vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().Right().y, 1, 1e-5);
    EXPECT_NEAR(child.GetTransform().Up().x, -1, 1e-5);

    // Without a parent the local values are the world values, so the local position becomes (2,2)
    // and the scale of 2 is kept. The child now counts as a second root.
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 2, 1e-5);
    EXPECT_EQ(world.Roots().size(), 2u);

    // The inverse undoes the steps backwards: (2,2,0) less the position is (0,2,0), turned back it
    // is (2,0,0), and divided by the scale it is (1,0,0).
    Vec3 back = parent.GetTransform().InverseTransformPoint({2, 2, 0});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(ComponentQueryTest, GetComponentFamilyHonoursActivation) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    root.AddComponent<Recorder>();
    SceneObject& a = world.CreateObject("A", &root.GetTransform());
    a.AddComponent<Recorder>();
    SceneObject& b = world.CreateObject("B", &root.GetTransform());
    b.AddComponent<Recorder>();
    b.SetActive(false);

    // The upward search begins at the object itself, so A finds its own recorder and not Root's;
    // Bare has none and gets the one on A.
    EXPECT_EQ(a.GetComponentInParent<Recorder>(), a.GetComponent<Recorder>());
    SceneObject& bare = world.CreateObject("Bare", &a.GetTransform());
    EXPECT_EQ(bare.GetComponentInParent<Recorder>(), a.GetComponent<Recorder>());
    // Root and A are active, which gives 2; passing true adds the inactive B. The root's own
    // component is included in both counts.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(false).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(world.Find("Root/A/Bare"), &bare);
}

}  // namespace
