// The poses kept for bodies drawn smoothed: which bodies have them, what one step records, and that a body
// moved by code starts its next step where it was put rather than sliding there from where it was.
#include <functional>

#include "physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

constexpr float Dt = Time::FixedDeltaTime;

// Puts its object somewhere in the next physics step, before the physics world syncs it.
struct PlaceInStep : Component {
    bool Armed = false;
    Vec3 To;
    void OnFixedUpdate() override {
        if (Armed) GetTransform().SetPosition(To);
        // One placement for each arming; if it stayed armed, the body would be put back at To in
        // every later step.
        Armed = false;
    }
};

BodyPose PoseOf(const SceneObject& o) {
    return {o.GetTransform().Position(), o.GetTransform().Rotation()};
}

struct StepPosesTest : PhysicsFixture {
    StepPosesTest() { physics.SetGravity({0, -10}); }

    // The kind must be Dynamic or Kinematic: a Static object gets no RigidBody, and the next lines
    // use one.
    SceneObject& Body(const std::string& name, Vec2 at, Kind kind, bool smoothed,
                      Transform* parent = nullptr) {
        SceneObject& o = Make(name, at, kind, parent);
        Box(o, {0.5f, 0.5f});
        o.GetComponent<RigidBody>()->SetInterpolate(smoothed);
        return o;
    }
    // Returns null for a body that is not listed. The pointer leads into the physics world's own
    // list, whose entries can change place, so look it up again after a step or a change to a
    // body.
    const BodyStepPoses* PosesOf(const SceneObject& o) const {
        for (const BodyStepPoses& poses : physics.StepPoses())
            if (poses.Body == o.GetComponent<RigidBody>()) return &poses;
        return nullptr;
    }
    // A whole frame of one physics step: what moves between frames is seen at the frame's start.
    void Frame() { world.Frame(Dt); }
};

// The two parent fields count only when HasParent is true; otherwise they are fillers.
struct ListedCase {
    const char* Name;
    bool HasParent;
    Kind ParentKind;
    bool ParentSmoothed;
    Kind ChildKind;
    bool ChildSmoothed;
    bool ChildListed;
};

TEST_F(StepPosesTest, BodiesThatAskAndDynamicBodiesBelowThemAreListed) {
    // A body is listed if it asks, whatever its kind. One that does not ask is listed only if it
    // is dynamic and its parent is smoothed.
    const ListedCase cases[] = {
        {"dynamic that asks", false, Kind::Static, false, Kind::Dynamic, true, true},
        {"dynamic that does not ask", false, Kind::Static, false, Kind::Dynamic, false, false},
        {"kinematic that asks", false, Kind::Static, false, Kind::Kinematic, true, true},
        {"dynamic below a smoothed body", true, Kind::Dynamic, true, Kind::Dynamic, false, true},
        {"kinematic below a smoothed body", true, Kind::Dynamic, true, Kind::Kinematic, false, false},
        {"dynamic below a plain body", true, Kind::Dynamic, false, Kind::Dynamic, false, false},
    };
    for (const ListedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Transform* parent = nullptr;
        if (c.HasParent) parent = &Body("Parent", {0, 5}, c.ParentKind, c.ParentSmoothed).GetTransform();
        SceneObject& child = Body("Child", {3, 5}, c.ChildKind, c.ChildSmoothed, parent);
        // Adding the component is not enough: the body joins physics, and with it the list, in the
        // step below.
        EXPECT_EQ(PosesOf(child), nullptr) << "listed before it is in physics";
        Step();
        EXPECT_EQ(PosesOf(child) != nullptr, c.ChildListed);
        world.Clear();
        EXPECT_TRUE(physics.StepPoses().empty());
    }
}

TEST_F(StepPosesTest, TheListFollowsAskingKindChangesAndLeavingPhysics) {
    // No step follows the first one, so each change below has to show in the list at once.
    SceneObject& root = Body("Root", {0, 5}, Kind::Dynamic, true);
    SceneObject& limb = Body("Limb", {1, 5}, Kind::Kinematic, false, &root.GetTransform());
    SceneObject& other = Body("Other", {4, 5}, Kind::Dynamic, true);
    Step();
    auto& limbBody = *limb.GetComponent<RigidBody>();
    limbBody.SetIsKinematic(false);  // a rag-doll let go
    EXPECT_NE(PosesOf(limb), nullptr);
    // Kinematic again, the limb loses the place it had through its smoothed parent. Asking for
    // itself then brings it back without a change of kind.
    limbBody.SetIsKinematic(true);
    EXPECT_EQ(PosesOf(limb), nullptr);
    limbBody.SetInterpolate(true);
    EXPECT_NE(PosesOf(limb), nullptr);

    // The limb was listed last, so its entry moves into the gap the root leaves. If its old place
    // were still used when it leaves in turn, Other's entry would be hit instead.
    root.GetComponent<RigidBody>()->SetEnabled(false);
    EXPECT_EQ(PosesOf(root), nullptr);
    // The limb's entry filled the root's place; leaving from there must not take another body's.
    limbBody.SetInterpolate(false);
    EXPECT_EQ(PosesOf(limb), nullptr);
    ASSERT_NE(PosesOf(other), nullptr);
    // Other must still have its own entry with its own pose, not merely some entry.
    EXPECT_EQ(PosesOf(other)->After, PoseOf(other));
    world.Destroy(other);
    world.Clear();
    EXPECT_TRUE(physics.StepPoses().empty());
}

// Moves tells whether the two recorded poses should differ; Move runs after one step has already
// put the body in the list.
struct MotionCase {
    const char* Name;
    Kind BodyKind;
    std::function<void(SceneObject&)> Move;  // before the second step
    bool Moves;
};

TEST_F(StepPosesTest, AStepRecordsWhereTheBodyStartedAndWhereItEnded) {
    const MotionCase cases[] = {
        {"falling", Kind::Dynamic, [](SceneObject&) {}, true},
        {"spinning without gravity", Kind::Dynamic,
         [](SceneObject& o) {
             auto& body = *o.GetComponent<RigidBody>();
             body.SetUseGravity(false);
             // The first step has already given the body some falling speed. With that cleared
             // only the rotation changes, so the poses must differ by rotation alone.
             body.SetVelocity({});
             body.SetAngularVelocity(90);
         },
         true},
        {"resting without gravity", Kind::Dynamic,
         [](SceneObject& o) {
             o.GetComponent<RigidBody>()->SetUseGravity(false);
             // Switching gravity off does not take away the speed gained in the first step, which
             // would carry the body on.
             o.GetComponent<RigidBody>()->SetVelocity({});
         },
         false},
        {"kinematic moved in the step", Kind::Kinematic,
         [](SceneObject& o) {
             // The move has to happen inside the step: done here directly, it would come before
             // the start pose is read, and the test would see no motion.
             auto& place = o.AddComponent<PlaceInStep>();
             place.Armed = true;
             place.To = o.GetTransform().Position() + Vec3{0.3f, 0, 0};
         },
         true},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& o = Body("Body", {0, 5}, c.BodyKind, true);
        Step();
        c.Move(o);
        // Read after Move and right before the step, so it is the exact pose the step has to
        // record as its start.
        BodyPose start = PoseOf(o);
        Step();
        const BodyStepPoses* poses = PosesOf(o);
        ASSERT_NE(poses, nullptr);
        EXPECT_EQ(poses->Before, start);
        EXPECT_EQ(poses->After, PoseOf(o));
        EXPECT_EQ(poses->Before != poses->After, c.Moves);
        world.Clear();
    }
}

// Place moves the body, or arranges for it to be moved in the coming step, and returns where that
// step must start.
struct PlacedCase {
    const char* Name;
    Kind BodyKind;
    std::function<Vec3(SceneObject&)> Place;  // between two frames; where the body was put
};

TEST_F(StepPosesTest, ABodyMovedByCodeStartsItsNextStepWhereItWasPut) {
    const PlacedCase cases[] = {
        {"dynamic placed between frames", Kind::Dynamic,
         [](SceneObject& o) {
             MoveTo(o, {2, 8});
             return Vec3{2, 8, 0};
         }},
        {"dynamic placed in the step", Kind::Dynamic,
         [](SceneObject& o) {
             auto& place = o.AddComponent<PlaceInStep>();
             place.Armed = true;
             place.To = {2, 8, 0};
             return place.To;
         }},
        {"dynamic switched off, moved and on again", Kind::Dynamic,
         [](SceneObject& o) {
             // Switched off, the body leaves physics; coming back, it must start from the new
             // place and not from the pose it left with.
             o.SetActive(false);
             MoveTo(o, {2, 8});
             o.SetActive(true);
             return Vec3{2, 8, 0};
         }},
        {"kinematic nudged between frames", Kind::Kinematic,
         [](SceneObject& o) {
             MoveTo(o, {0.2f, 5});
             return Vec3{0.2f, 5, 0};
         }},
        {"kinematic sent far in the step", Kind::Kinematic,
         [](SceneObject& o) {
             // The same kind of move as "kinematic moved in the step" above, but with the opposite
             // result. A shift of 0.3 is motion and keeps the old pose as the start, while a jump
             // of 40 counts as a placement and starts at the target.
             auto& place = o.AddComponent<PlaceInStep>();
             place.Armed = true;
             place.To = {40, 5, 0};
             return place.To;
         }},
    };
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& o = Body("Body", {0, 5}, c.BodyKind, true);
        // Two frames first, so the body is listed and has poses from its old place that could
        // wrongly be used as the start.
        Frame();
        Frame();
        Vec3 put = c.Place(o);
        Frame();
        const BodyStepPoses* poses = PosesOf(o);
        ASSERT_NE(poses, nullptr);
        // The start must be exactly the place it was put. The end is compared with the live pose,
        // since a dynamic body goes on falling from there within the same step.
        EXPECT_EQ(poses->Before.Position, put);
        EXPECT_EQ(poses->After, PoseOf(o));
        world.Clear();
    }
}

}  // namespace
}  // namespace PhysicsTest
