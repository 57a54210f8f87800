/*
 * Checks how a screen gesture finds its way to a handler through physics shapes. A gesture is
 * built with the object that HitTest finds under the pixel, then handed to the raycaster, which
 * passes it to the handler on the shape's parent; that handler notes what reached it. No test
 * steps the world, so hit tests must see shapes that were only just placed.
 */
#include "PhysicsFixture.h"
#include "engine/PointerHandlers.h"
#include "engine/physics/PhysicsPointerRaycaster.h"

namespace PhysicsTest {

namespace {

struct Handle : Component, IPointerClickHandler, IDragHandler, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string> Seen;
    Vec2 LastDelta;
    Vec3 LastWorld;
    void OnPointerClick(const PointerEventData& d) override {
        Seen.push_back("tap");
        LastWorld = d.WorldPosition;
    }
    void OnDrag(const PointerEventData& d) override {
        Seen.push_back("drag");
        LastDelta = d.Delta;
    }
    void OnPointerEnter(const PointerEventData&) override { Seen.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { Seen.push_back("exit"); }
};

// A rope handle: its shape on a child, its handler on the parent; the camera maps 100 pixels to a unit.
struct PointerTest : PhysicsFixture {
    // These members are built in the order written, after the base's world, so the shape can take
    // its parent from handleObject.
    SceneObject& camera = Make("Camera", {0, 0});
    PhysicsPointerRaycaster& caster = camera.AddComponent<PhysicsPointerRaycaster>();
    SceneObject& handleObject = Make("RopeHandle", {2, 2});
    Handle& handle = handleObject.AddComponent<Handle>();
    SceneObject& shape = Make("Shape", {2, 2}, Kind::Static, &handleObject.GetTransform());

    PointerTest() {
        Box(shape, {1, 1}, true);
        caster.SetScreenToWorld([](Vec2 p) { return p / 100.0f; });
    }
    GestureEvent Gesture(GestureType type, Vec2 at, Vec2 delta = {}) {
        GestureEvent e;
        e.Type = type;
        // The target is fixed when the gesture is made, so the caster must be enabled and able to
        // see the shape at that moment.
        e.Target = caster.HitTest(at);
        e.Position = at;
        e.Delta = delta;
        return e;
    }
};

}  // namespace

TEST_F(PointerTest, GesturesReachTheHandlerAboveTheShape) {
    EXPECT_EQ(caster.HitTest({200, 200}).Get(), &shape);
    // Pixel 50 is 0.5 in the world, while the shape covers 1.5 to 2.5.
    EXPECT_FALSE(caster.HitTest({50, 50}));
    caster.OnGesture(Gesture(GestureType::Enter, {200, 200}));
    caster.OnGesture(Gesture(GestureType::Drag, {210, 200}, {10, 0}));
    caster.OnGesture(Gesture(GestureType::Tap, {210, 200}));
    caster.OnGesture(Gesture(GestureType::Exit, {210, 200}));
    EXPECT_EQ(handle.Seen, (std::vector<std::string>{"enter", "drag", "tap", "exit"}));
    EXPECT_EQ(handle.LastDelta, (Vec2{10, 0}));
    EXPECT_NEAR(handle.LastWorld.x, 2.1f, 1e-5f);
}

TEST_F(PointerTest, SwitchedOffItFindsAndDeliversNothing) {
    // Made while the caster is still on, so the event has a real target and only the switch can
    // hold it back.
    GestureEvent tap = Gesture(GestureType::Tap, {200, 200});
    caster.SetEnabled(false);
    EXPECT_FALSE(caster.HitTest({200, 200}));
    caster.OnGesture(tap);
    EXPECT_TRUE(handle.Seen.empty());
    caster.SetEnabled(true);
    caster.OnGesture(tap);
    EXPECT_EQ(handle.Seen, std::vector<std::string>{"tap"});
}

TEST_F(PointerTest, TheShapeNearestTheCameraTakesThePointerAndLayersFilter) {
    SceneObject& cover = Make("Cover", {2, 2});
    // The cover shares the shape's centre but has z -1 against 0, and the lower z counts as
    // nearer.
    cover.GetTransform().SetPosition({2, 2, -1});
    cover.SetLayer(3);
    Box(cover, {2, 2});
    EXPECT_EQ(caster.HitTest({200, 200}).Get(), &cover);
    caster.SetEventMask(~physics.GetMask({"Wall"}));
    EXPECT_EQ(caster.HitTest({200, 200}).Get(), &shape);
    // A disabled handler is passed over.
    handle.SetEnabled(false);
    // The shape is still hit and is still the target; only its handler is off.
    caster.OnGesture(Gesture(GestureType::Tap, {200, 200}));
    EXPECT_TRUE(handle.Seen.empty());
}

}  // namespace PhysicsTest
