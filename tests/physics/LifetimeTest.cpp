/*
 * Checks that contacts end properly when shapes, bodies, objects or the whole physics world go
 * away, including from inside a contact callback. Small components on the objects count, log or
 * act on trigger events, and the tests compare their records before and after something leaves.
 * Destroyed objects stay until the world's sweep, while switching off or deactivating takes effect
 * at once, so the moment of each check matters.
 */
#include "PhysicsFixture.h"

namespace PhysicsTest {

namespace {

// Keeps a count of what is inside, as a game counter would.
struct Counter : Component {
    // Stays right only if each enter is matched by exactly one exit: a missed exit leaves it too
    // high, a doubled one too low.
    int Inside = 0;
    void OnTriggerEnter(Collider&) override { ++Inside; }
    void OnTriggerExit(Collider&) override { --Inside; }
};

// Acts on meeting the object named Victim.
struct Destroyer : Component {
    std::string Victim = "B";
    bool DestroyOther = false;
    bool DestroySelf = false;
    bool DeactivateOther = false;
    void OnTriggerEnter(Collider& other) override {
        // The watcher's trigger overlaps this object too; without the check it would be destroyed
        // as well.
        if (other.Owner().Name() != Victim) return;
        if (DestroyOther) other.Owner().Destroy();
        if (DestroySelf) Owner().Destroy();
        if (DeactivateOther) other.Owner().SetActive(false);
    }
};

}  // namespace

using LifetimeTest = PhysicsFixture;

// A shape that leaves (switched off, its object deactivated, destroyed, its body gone) tells what it
// touched at once, so counters stay right.
TEST_F(LifetimeTest, LeavingShapesReportTheirExits) {
    struct Case {
        const char* Name;
        // Takes the stone out of the zone; the exit must have arrived by the time this returns.
        std::function<void(SceneObject&, World&)> Leave;
    };
    const Case cases[] = {
        {"collider switched off",
         [](SceneObject& o, World&) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"object deactivated", [](SceneObject& o, World&) { o.SetActive(false); }},
        {"body switched off", [](SceneObject& o, World&) { o.GetComponent<RigidBody>()->SetEnabled(false); }},
        {"object destroyed",
         [](SceneObject& o, World& w) {
             w.Destroy(o);
             w.LateUpdateAndSweep();
         }},
        {"body made kinematic",
         [](SceneObject& o, World&) { o.GetComponent<RigidBody>()->SetIsKinematic(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& zone = Make("Zone", {0, 0}, Kind::Static);
        Box(zone, {4, 4}, true);
        auto& counter = zone.AddComponent<Counter>();
        SceneObject& stone = Make("Stone", {0, 0}, Kind::Dynamic);
        Box(stone);
        // One case destroys the stone, so the clean-up asks this Ref whether it still exists.
        Ref<SceneObject> stoneRef = stone;
        Step(2);
        ASSERT_EQ(counter.Inside, 1);
        c.Leave(stone, world);
        EXPECT_EQ(counter.Inside, 0);
        Step(3);  // whatever comes back (a body switched off leaves a static shape) enters again
        // Whether the stone counts again depends on the case, so both 0 and 1 are right; a stale
        // or doubled event would leave this range.
        EXPECT_GE(counter.Inside, 0);
        EXPECT_LE(counter.Inside, 1);
        world.Destroy(zone);
        if (SceneObject* left = stoneRef.Get()) world.Destroy(*left);
        world.LateUpdateAndSweep();
    }
}

TEST_F(LifetimeTest, DestroyingInsideACallbackIsSafe) {
    SceneObject& a = Make("A", {0, 0}, Kind::Dynamic);
    Box(a, {1, 1}, true);
    auto& destroyer = a.AddComponent<Destroyer>();
    destroyer.DestroyOther = destroyer.DestroySelf = true;
    SceneObject& b = Make("B", {0.2f, 0}, Kind::Kinematic);
    Box(b);
    SceneObject& watcher = Make("Watcher", {0, 0}, Kind::Static);
    Box(watcher, {3, 3}, true);
    auto& counter = watcher.AddComponent<Counter>();
    Step(2);
    // A has already asked for both to be destroyed, but until the sweep they still exist and still
    // count as inside.
    EXPECT_EQ(counter.Inside, 2);
    world.LateUpdateAndSweep();  // both go now, reporting to the watcher
    EXPECT_EQ(counter.Inside, 0);
    EXPECT_EQ(world.FindRoot("A"), nullptr);
    // Another two steps must not deliver the same exits again, which would take the counter below
    // zero.
    Step(2);
    EXPECT_EQ(counter.Inside, 0);
}

TEST_F(LifetimeTest, DeactivatingInsideACallbackKeepsTheOrder) {
    SceneObject& a = Make("A", {0, 0}, Kind::Static);
    Box(a, {1, 1}, true);
    a.AddComponent<Destroyer>().DeactivateOther = true;
    // The log sits on the object whose other component deactivates B in the middle of the enter
    // event. It must still hear of the enter before the exit that the deactivation causes.
    auto& log = a.AddComponent<ContactLog>();
    SceneObject& b = Make("B", {0.2f, 0}, Kind::Dynamic);
    Box(b);
    Step(2);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"enter B", "exit B"}));
    b.SetActive(true);
    Step(2);
    // B is deactivated again on its second entry, so one more enter and one more exit join the
    // first pair.
    EXPECT_EQ(log.Count("enter B"), 2);
    EXPECT_EQ(log.Count("exit B"), 2);
}

TEST_F(LifetimeTest, PhysicsGoingFirstLeavesComponentsHarmless) {
    World other;
    auto otherPhysics = std::make_unique<PhysicsWorld>(other, TestSettings());
    SceneObject& o = other.CreateObject("O");
    o.AddComponent<RigidBody>();
    o.AddComponent<BoxCollider>();
    // Called directly, without stepping the World; one update is enough to bring the body into the
    // simulation.
    otherPhysics->OnFixedUpdate(0.02f);
    EXPECT_TRUE(o.GetComponent<RigidBody>()->InPhysics());
    otherPhysics.reset();
    EXPECT_FALSE(o.GetComponent<RigidBody>()->InPhysics());
    // The components are destroyed after the physics they belonged to, so they must not reach for
    // it on their way out.
    other.Clear();
}

}  // namespace PhysicsTest
