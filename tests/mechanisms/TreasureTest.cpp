// The treasure: its contacts reach the level before the contact handler returns, its "Open" state folds
// the lid back, and the dissolve drives "_Clip" on the renderers it had when it was made.
#include "engine/anim/animator/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "game/mechanisms/StoneElement.h"
#include "game/mechanisms/TreasureElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

using GameMain::TreasureElement;

class TreasureRig : public MechanismRig {
protected:
    // Reads the value through the same property name that the treasure declares for its dissolve,
    // so a renamed property cannot leave the test looking at another one.
    float Clip(ShapeRenderer& renderer) const {
        return renderer.GetMaterialFloat(TreasureElement::ClipProperty);
    }

    EventTally<GameMain::TreasureElementEventArgs> m_Reports{bus};
};

TEST_F(TreasureRig, AContactIsDeliveredBeforeTheBusNextDispatches) {
    auto& treasure = *Spawn("Treasure", {0, 0}).GetComponent<TreasureElement>();
    SceneObject& hero = world.CreateObject("Hero");
    hero.GetTransform().SetPosition({0.5f, 0.5f, 0});
    auto& volume = hero.AddComponent<CircleCollider>();
    volume.SetIsTrigger(true);
    hero.AddComponent<GameMain::StoneElement>().m_Trigger = &volume;
    const GameMain::BaseInteractionElement* target = nullptr;
    // Switches the treasure off from inside the delivery, while the contact is still being
    // handled, so the handler must cope with that change when the callback returns.
    m_Reports.OnRecord = [&](const GameMain::TreasureElementEventArgs& e) {
        target = e.TargetElement();
        treasure.DisableInteraction();  // as the level does once the treasure has opened
    };
    // Runs the physics step alone instead of a whole frame, so a record counted right after it was
    // delivered during the contact and did not wait for the bus to dispatch.
    world.FixedStep();
    ASSERT_EQ(m_Reports.Count(), 1);
    EXPECT_EQ(m_Reports.Senders[0], &treasure);
    EXPECT_EQ(target, hero.GetComponent<GameMain::StoneElement>());
    EXPECT_FALSE(treasure.CanTrigger());
    // The hero still overlaps the treasure, so the count staying at 1 shows that a disabled
    // treasure reports no more.
    Frames(2);
    EXPECT_EQ(m_Reports.Count(), 1);
}

TEST_F(TreasureRig, OpenFoldsTheLidBackShowingItsInsideAndTheGlow) {
    auto& treasure = *Spawn("Treasure", {0, 0}).GetComponent<TreasureElement>();
    SceneObject& lid = treasure.GetTransform().Find("Lid")->Owner();
    SceneObject& inside = treasure.GetTransform().Find("LidInside")->Owner();
    SceneObject& glow = treasure.GetTransform().Find("Glow")->Owner();
    Seconds(0.2f);
    EXPECT_TRUE(lid.ActiveSelf());
    EXPECT_FALSE(inside.ActiveSelf());
    EXPECT_FALSE(glow.ActiveSelf());
    treasure.PlayAnimation("Open");
    Seconds(0.8f);
    // The closed lid is gone, not left standing on its hinge; its inside stands at full height.
    EXPECT_FALSE(lid.ActiveSelf());
    EXPECT_TRUE(inside.ActiveSelf());
    EXPECT_NEAR(inside.GetTransform().LocalScale().y, 1, 1e-3f);
    EXPECT_NEAR(inside.GetTransform().LocalRotation().ZAngle(), 0, 1e-3f);
    EXPECT_TRUE(glow.ActiveSelf());
}

TEST_F(TreasureRig, DissolveClipsEveryRendererItHadAtCreationInOneSecond) {
    // Built detached so that the whole hierarchy is in place before Attach brings the treasure to
    // life, which is when it gathers its renderers. Moving the unique_ptrs hands over ownership
    // without moving the objects, so the references to the shapes stay valid.
    std::unique_ptr<SceneObject> root = world.CreateDetached("Chest");
    auto& treasure = root->AddComponent<TreasureElement>();
    auto& body = root->AddComponent<ShapeRenderer>();
    std::unique_ptr<SceneObject> lid = world.CreateDetached("Lid");
    auto& lidShape = lid->AddComponent<ShapeRenderer>();
    std::unique_ptr<SceneObject> hidden = world.CreateDetached("Hidden");
    auto& hiddenShape = hidden->AddComponent<ShapeRenderer>();
    // Inactive at the moment of attaching, so its renderer is not gathered.
    hidden->SetActive(false);
    root->AdoptChild(std::move(lid));
    root->AdoptChild(std::move(hidden));
    world.Attach(std::move(root));
    // Activated too late to be gathered, so its clip stays at 0 while the others reach 1. It is
    // reached through the shape because `hidden` is empty after the move.
    hiddenShape.Owner().SetActive(true);

    EXPECT_FALSE(treasure.IsDissolve());
    treasure.Dissolve();
    EXPECT_TRUE(treasure.IsDissolve());
    Seconds(0.5f);
    // Half way the bounds are loose, so they ask for a gradual change and not for a certain curve;
    // 0.5 + 0.55 = 1.05 seconds is then past the end.
    EXPECT_GT(Clip(body), 0.2f);
    EXPECT_LT(Clip(body), 1);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(Clip(body), 1);
    EXPECT_FLOAT_EQ(Clip(lidShape), 1);
    EXPECT_FLOAT_EQ(Clip(hiddenShape), 0);
}

}  // namespace
}  // namespace MechanismTest
