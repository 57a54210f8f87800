/*
 * Checks that hinges hold two bodies together at an anchor, keep their angle limits, and come and
 * go with the objects they join. Tests place a pivot and a second part, hinge the part to the
 * pivot, and step a little so that the joint gets built before they kick, turn or remove anything.
 * The hinge's own view is compared with the joint count that Box2D keeps, so a joint left behind
 * on either side shows up. The table-driven tests clear their objects after each case, since those
 * counts cover the whole physics world.
 */
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsComponents.h"

namespace PhysicsTest {

namespace {

// Gravity on; parts are small boxes, and the pivot sits at (0, 5).
struct HingeTest : PhysicsFixture {
    static constexpr Vec2 PivotAt{0, 5};

    HingeTest() { physics.SetGravity({0, -10}); }

    SceneObject& Part(const std::string& name, Vec2 at, Kind kind, Transform* parent = nullptr) {
        SceneObject& o = Make(name, at, kind, parent);
        Box(o, {0.2f, 0.2f});
        return o;
    }
    // Both objects need their bodies before this call, as the connected body is looked up here.
    // The anchor is in the local space of the object that carries the hinge; nothing is set for
    // the other side.
    static HingeJoint& Hinge(SceneObject& on, SceneObject& to, Vec2 anchor) {
        auto& hinge = on.AddComponent<HingeJoint>();
        hinge.SetAnchor(anchor);
        hinge.SetConnectedBody(to.GetComponent<RigidBody>());
        return hinge;
    }
    // Asks Box2D and not the hinges, so a joint that its hinge has forgotten is still counted.
    int Joints() const { return physics.Box2D().GetJointCount(); }
    // Destroy only marks an object; it leaves, with its bodies and joints, in the sweep that
    // follows.
    void Sweep(std::initializer_list<SceneObject*> objects) {
        for (SceneObject* o : objects) world.Destroy(*o);
        world.LateUpdateAndSweep();
    }
};

float Y(const SceneObject& o) {
    return o.GetTransform().Position().y;
}

}  // namespace

TEST_F(HingeTest, HoldsTheBodiesAtTheAnchorUnderGravity) {
    struct Case {
        const char* Name;
        Kind PivotKind;
        Vec2 BobAt;
        Vec2 Anchor;  // on the bob: at the pivot's origin in every case
        float Mass;
        Vec2 Kick;
    };
    const Case cases[] = {
        {"a pendulum let go from the side", Kind::Kinematic, {1, 5}, {-1, 0}, 1, {}},
        {"a heavy bob kicked sideways", Kind::Kinematic, {0, 3}, {0, 2}, 20, {8, 0}},
        {"two loose bodies, one kicked", Kind::Dynamic, {0.5f, 5}, {-0.5f, 0}, 1, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& pivot = Part("Pivot", PivotAt, c.PivotKind);
        SceneObject& bob = Part("Bob", c.BobAt, Kind::Dynamic);
        // The heavy case checks that 20 units of mass do not stretch the joint further than one
        // does.
        bob.GetComponent<RigidBody>()->SetMass(c.Mass);
        HingeJoint& hinge = Hinge(bob, pivot, c.Anchor);
        // The joint is made during a step, so the hinge has to be stepped before it can be
        // expected to hold.
        Step(2);
        ASSERT_TRUE(hinge.IsJoined());
        EXPECT_EQ(Joints(), 1);
        // Replaces the velocity, including whatever gravity added during the two steps above.
        bob.GetComponent<RigidBody>()->SetVelocity(Vec3(c.Kick, 0));
        // These keep the worst values over three seconds, since a joint that gives way for a
        // moment could look right again at the end.
        float apart = 0, reach = 0, moved = 0;
        for (int i = 0; i < 150; ++i) {
            Step();
            apart = std::max(apart, Vec2::Distance(hinge.WorldAnchor(), hinge.ConnectedWorldAnchor()));
            reach = std::max(reach, Vec2::Distance(bob.GetTransform().Position().XY(),
                                                   pivot.GetTransform().Position().XY()));
            moved = std::max(moved, Vec2::Distance(bob.GetTransform().Position().XY(), c.BobAt));
        }
        EXPECT_LT(apart, 0.02f);
        // The anchor's length is the distance between the two centres, so a bob hung 2 below its
        // pivot may never get beyond 2.02.
        EXPECT_LT(reach, c.Anchor.Length() + 0.02f);
        // Guards against passing because nothing moved at all.
        EXPECT_GT(moved, 0.2f);
        Sweep({&pivot, &bob});
    }
}

// A bar, as long as a limb, hinged at one end: it starts level, reaching along its own +x from the pivot;
// gravity turns it clockwise (negative) and a kick up the other way. A mirrored pair sees the same turns in
// its own sense.
TEST_F(HingeTest, LimitsHoldInTheObjectsOwnSense) {
    struct Case {
        const char* Name;
        bool Limits;
        float Lower, Upper;
        // Upward speed of the bar's centre; 0 lets it simply drop.
        float KickUp;
        bool MirroredFromStart, TurnedAfterJoining;
    };
    const Case cases[] = {
        {"swings down to its lower limit", true, -30, 30, 0, false, false},
        {"kicked up against its upper limit", true, -30, 45, 8, false, false},
        {"mirrored from the start", true, -30, 45, 8, true, false},
        {"turned round after joining", true, -30, 45, 8, false, true},
        {"limits given the wrong way round", true, 45, -30, 8, false, false},
        {"without limits it swings right under", false, -30, 45, 0, false, false},
    };
    constexpr float HalfLength = 0.25f;
    // Half a turn about y flips x and leaves y alone, which mirrors the pair in the plane of the
    // physics.
    const Quat backwards = Quat::AngleAxis(180, {0, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Pivot and bar both hang under this frame, so turning it turns the pair as one. It sits
        // at the pivot, which therefore stays in place while the bar changes sides.
        SceneObject& frame = world.CreateObject("Frame");
        frame.GetTransform().SetPosition(Vec3(PivotAt, 0));
        if (c.MirroredFromStart) frame.GetTransform().SetRotation(backwards);
        SceneObject& pivot = Part("Pivot", PivotAt, Kind::Kinematic, &frame.GetTransform());
        // In a mirrored frame the bar's own +x points to world -x, so its centre must start to the
        // left of the pivot. The local anchor then lands on the pivot in both cases.
        const Vec2 side{c.MirroredFromStart ? -1.0f : 1.0f, 0};
        SceneObject& bar = Make("Bar", PivotAt + side * HalfLength, Kind::Dynamic, &frame.GetTransform());
        Box(bar, {2 * HalfLength, 0.1f});
        HingeJoint& hinge = Hinge(bar, pivot, {-HalfLength, 0});
        hinge.SetLimits(c.Limits, c.Lower, c.Upper);
        Step(2);
        ASSERT_TRUE(hinge.IsJoined());
        if (c.TurnedAfterJoining) frame.GetTransform().SetRotation(backwards);
        // The kick is vertical, so it means the same to a mirrored bar: up is positive in its own
        // sense.
        bar.GetComponent<RigidBody>()->SetVelocity({0, c.KickUp, 0});
        // The bar starts level, so 0 belongs to the range it has seen from the beginning.
        float least = 0, most = 0;
        for (int i = 0; i < 200; ++i) {
            Step();
            least = std::min(least, hinge.Angle());
            most = std::max(most, hinge.Angle());
        }
        EXPECT_EQ(Joints(), 1);
        if (!c.Limits) {
            // Released level and unchecked, it swings through -90 towards -180; -150 allows for
            // some loss on the way.
            EXPECT_LT(least, -150);
        } else {
            // Limits given as 45 and -30 must act as -30 to 45, so the expected range is sorted as
            // well.
            const float lower = std::min(c.Lower, c.Upper), upper = std::max(c.Lower, c.Upper);
            EXPECT_GT(least, lower - 3);
            EXPECT_LT(most, upper + 3);
            if (c.KickUp > 0) {
                // Staying below the limit is not enough: the kick must carry the bar up to it, or
                // the limit would go untested.
                EXPECT_GT(most, upper - 3);
            }
            // It comes to rest on its lower limit, where the world sees it too.
            EXPECT_NEAR(hinge.Angle(), lower, 3);
            // At -30 degrees the centre hangs at 5 + 0.25 * sin(-30) = 4.875.
            EXPECT_NEAR(Y(bar), PivotAt.y + HalfLength * std::sin(lower * Deg2Rad), 0.03f);
            // The distance sideways is 0.25 * cos(-30), about 0.217. The sign is dropped because a
            // mirrored bar rests on the left.
            EXPECT_NEAR(std::fabs(bar.GetTransform().Position().x), HalfLength * std::cos(lower * Deg2Rad),
                        0.03f);
        }
        // The frame takes its children along, so the next case starts with no joint.
        Sweep({&frame});
    }
}

// Whichever side goes, Box2D keeps no joint and the hinge no pointer to one; what comes back joins again.
TEST_F(HingeTest, EitherSideLeavingTakesTheJointAlong) {
    struct Case {
        const char* Name;
        bool HingeFirst;  // the hinge added before the bob's own body
        // Removes one side or the hinge itself; the joint must be gone when this returns, without
        // another step.
        std::function<void(SceneObject& bob, SceneObject& pivot, World&)> Leave;
        std::function<void(SceneObject& bob, SceneObject& pivot)> Return;  // none: gone for good
    };
    // Includes the sweep, because Destroy alone would leave the object in place until later.
    auto destroy = [](SceneObject& o, World& w) {
        w.Destroy(o);
        w.LateUpdateAndSweep();
    };
    const Case cases[] = {
        {"its own object destroyed",
         false,
         [&](SceneObject& b, SceneObject&, World& w) { destroy(b, w); },
         {}},
        {"the connected object destroyed",
         false,
         [&](SceneObject&, SceneObject& p, World& w) { destroy(p, w); },
         {}},
        {"the hinge destroyed",
         false,
         [](SceneObject& b, SceneObject&, World& w) {
             w.Destroy(*b.GetComponent<HingeJoint>());
             w.LateUpdateAndSweep();
         },
         {}},
        {"its own object deactivated", false,
         [](SceneObject& b, SceneObject&, World&) { b.SetActive(false); },
         [](SceneObject& b, SceneObject&) { b.SetActive(true); }},
        {"its own object deactivated, the hinge first on it", true,
         [](SceneObject& b, SceneObject&, World&) { b.SetActive(false); },
         [](SceneObject& b, SceneObject&) { b.SetActive(true); }},
        {"the connected object deactivated", false,
         [](SceneObject&, SceneObject& p, World&) { p.SetActive(false); },
         [](SceneObject&, SceneObject& p) { p.SetActive(true); }},
        {"its own body switched off", false,
         [](SceneObject& b, SceneObject&, World&) { b.GetComponent<RigidBody>()->SetEnabled(false); },
         [](SceneObject& b, SceneObject&) { b.GetComponent<RigidBody>()->SetEnabled(true); }},
        {"the hinge switched off", false,
         [](SceneObject& b, SceneObject&, World&) { b.GetComponent<HingeJoint>()->SetEnabled(false); },
         [](SceneObject& b, SceneObject&) { b.GetComponent<HingeJoint>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& pivot = Part("Pivot", PivotAt, Kind::Kinematic);
        SceneObject& bob = world.CreateObject("Bob");
        bob.GetTransform().SetPosition({1, 5, 0});
        // The order of the components decides whether the hinge or the body hears of a
        // deactivation first; the joint must go cleanly either way.
        if (c.HingeFirst) bob.AddComponent<HingeJoint>();
        bob.AddComponent<RigidBody>();
        Box(bob, {0.2f, 0.2f});
        HingeJoint& hinge = c.HingeFirst ? *bob.GetComponent<HingeJoint>() : bob.AddComponent<HingeJoint>();
        hinge.SetAnchor({-1, 0});
        hinge.SetConnectedBody(pivot.GetComponent<RigidBody>());
        // The cases may destroy these objects, after which the plain references must not be used.
        // A Ref gives null once its object is gone.
        Ref<SceneObject> bobRef = bob, pivotRef = pivot;
        Ref<HingeJoint> hingeRef = hinge;
        Step(5);
        ASSERT_TRUE(hinge.IsJoined());

        c.Leave(bob, pivot, world);
        EXPECT_EQ(Joints(), 0);
        // Where the hinge outlives the joint it must know that it is no longer joined; where it
        // was destroyed there is nothing to ask.
        if (HingeJoint* left = hingeRef.Get()) {
            EXPECT_FALSE(left->IsJoined());
        }
        Step(5);  // nothing joins while a side is away
        EXPECT_EQ(Joints(), 0);
        // An empty function counts as false, which skips the cases that removed something for
        // good. In the others the hinge still exists, so using its reference below is valid.
        if (c.Return) {
            c.Return(bob, pivot);
            Step(2);
            EXPECT_TRUE(hinge.IsJoined());
            EXPECT_EQ(Joints(), 1);
            // Over a second of swinging shows that the new joint holds at the same anchor, and not
            // merely that one was made.
            Step(60);
            EXPECT_LT(Vec2::Distance(hinge.WorldAnchor(), hinge.ConnectedWorldAnchor()), 0.02f);
        }
        // Only what the case has left alive is destroyed; the final count shows that clearing up
        // leaves no joint either.
        for (SceneObject* o : {bobRef.Get(), pivotRef.Get()})
            if (o) world.Destroy(*o);
        world.LateUpdateAndSweep();
        EXPECT_EQ(Joints(), 0);
    }
}

// The physics is held by pointer so that it can be destroyed while the world and its components
// live on, the reverse of the usual order.
TEST(HingeLifetimeTest, APhysicsWorldThatGoesFirstLeavesNoJointBehind) {
    World world;
    auto physics = std::make_unique<PhysicsWorld>(world, TestSettings());
    SceneObject& pivot = world.CreateObject("Pivot");
    pivot.AddComponent<RigidBody>().SetIsKinematic(true);
    SceneObject& bob = world.CreateObject("Bob");
    bob.GetTransform().SetPosition({1, 0, 0});
    bob.AddComponent<RigidBody>();
    auto& hinge = bob.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(pivot.GetComponent<RigidBody>());
    // Steps go through the World here, which passes them on to the physics attached to it.
    for (int i = 0; i < 3; ++i) world.FixedStep();
    ASSERT_TRUE(hinge.IsJoined());
    // Box2D's joints die with their world, so the hinge has to drop its pointer now.
    physics.reset();
    EXPECT_FALSE(hinge.IsJoined());
    // Destroys the hinge and the bodies after their physics, so their clean-up must cope with
    // having none.
    world.Clear();
}

// Joints between kinematic bodies hold nothing: each goes where its transform says.
TEST_F(HingeTest, KinematicBodiesFollowTheirTransformsAlone) {
    SceneObject& pivot = Part("Pivot", PivotAt, Kind::Kinematic);
    SceneObject& arm = Part("Arm", {1, 5}, Kind::Kinematic);
    HingeJoint& hinge = Hinge(arm, pivot, {-1, 0});
    // The move below breaks both the anchor and these limits, so a joint with any pull on
    // kinematic bodies would show it.
    hinge.SetLimits(true, -10, 10);
    Step(2);
    ASSERT_TRUE(hinge.IsJoined());
    MoveTo(arm, {3, 2});
    arm.GetTransform().SetRotation(Quat::FromZ(90));
    Step(3);
    const b2Body& body = *arm.GetComponent<RigidBody>()->Box2DBody();
    EXPECT_NEAR(body.GetPosition().x, 3, 1e-3f);
    EXPECT_NEAR(body.GetPosition().y, 2, 1e-3f);
    EXPECT_NEAR(body.GetAngle() * Rad2Deg, 90, 0.1f);
    EXPECT_NEAR(pivot.GetComponent<RigidBody>()->Box2DBody()->GetPosition().y, 5, 1e-3f);
    // Turned by 90 degrees, the arm's anchor (-1, 0) points down to (3, 1), while the pivot's
    // stays at (0, 5): they are 5 apart.
    EXPECT_GT(Vec2::Distance(hinge.WorldAnchor(), hinge.ConnectedWorldAnchor()), 1);
}

TEST_F(HingeTest, SceneFilesAuthorIt) {
    TypeRegistry types;
    RegisterPhysicsComponents(types);
    SceneLoader loader(world, types,
                       [](std::string_view) -> const Json& { throw std::runtime_error("none"); });
    // The connected body is given by its object's name and must resolve to that object's
    // RigidBody.
    const char* text = R"({"objects": [
        {"name": "Pivot", "position": [0, 5], "components": [
            {"type": "RigidBody", "m_IsKinematic": true}, {"type": "CircleCollider", "m_Radius": 0.1}]},
        {"name": "Arm", "position": [1, 5], "components": [
            {"type": "RigidBody"}, {"type": "BoxCollider", "m_Size": [0.2, 0.2]},
            {"type": "HingeJoint", "m_ConnectedBody": "Pivot", "m_Anchor": [-1, 0], "m_UseLimits": true,
             "m_LowerAngle": -30, "m_UpperAngle": 45, "m_CollideConnected": true}]}]})";
    loader.LoadScene(SceneLoader::Parse(text, "level.json"), "level.json", 1);
    SceneObject& arm = *world.FindRoot("Arm");
    const HingeJoint& hinge = *arm.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge.ConnectedBody(), world.FindRoot("Pivot")->GetComponent<RigidBody>());
    EXPECT_EQ(hinge.Anchor(), (Vec2{-1, 0}));
    EXPECT_TRUE(hinge.UseLimits() && hinge.CollideConnected());
    EXPECT_EQ(hinge.LowerAngle(), -30);
    EXPECT_EQ(hinge.UpperAngle(), 45);
    Step(100);
    EXPECT_TRUE(hinge.IsJoined());
    // Two seconds are enough for the arm to drop from level and settle on its lower limit.
    EXPECT_NEAR(hinge.Angle(), -30, 3);
    // The arm is one unit from the pivot, so at -30 degrees it hangs at 5 - 0.5 = 4.5.
    EXPECT_NEAR(Y(arm), 4.5f, 0.05f);
}

}  // namespace PhysicsTest
