// Thorns: which touching shapes they report as a weapon, and which they pass over.
#include <string>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/mechanisms/StoneElement.h"
#include "game/mechanisms/ThornElement.h"
#include "game/play/ElementEvents.h"
#include "mechanisms/EventTally.h"
#include "mechanisms/MechanismRig.h"

namespace MechanismTest {
namespace {

struct ToucherCase {
    const char* Name;
    const char* Layer;
    const char* Tag;
    bool Element;  // the toucher carries an interaction element
    int Reports;   // weapon records published
};

class ThornRig : public MechanismRig {
protected:
    // A body that stands among the spikes from the start, its shape a solid circle.
    SceneObject& MakeToucher(const ToucherCase& c) {
        SceneObject& object = world.CreateObject("Toucher");
        object.SetLayer(world.Layers().NameToLayer(c.Layer));
        object.SetTag(c.Tag);
        object.GetTransform().SetPosition({0, 0.2f, 0});
        object.AddComponent<RigidBody>();
        auto& shape = object.AddComponent<CircleCollider>();
        // Only the element is optional; body and circle are made either way. A case without it
        // therefore tests a shape that touches the thorns just the same but belongs to no element.
        if (c.Element) object.AddComponent<GameMain::StoneElement>().m_Trigger = &shape;
        return object;
    }

    EventTally<GameMain::WeaponElementEventArgs> m_Reports{bus};
};

TEST_F(ThornRig, ThornsReportWhatTouchesThemButNotTheirOwnLayerOrTagOrAPlainShape) {
    // The first row is the one that reports; each later row changes one thing in it (the layer,
    // the tag, the element), so a wrong count points at a single rule.
    const ToucherCase cases[] = {
        {"a stone on its own layer", "Stone", "Stone", true, 1},
        {"on the thorns' layer", "Hard", "Stone", true, 0},
        {"with the thorns' tag", "Stone", "Thorn", true, 0},
        {"a shape of no element", "Stone", "Stone", false, 0},
    };
    for (const ToucherCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& thorns = Spawn("Thorns", {0, 0});
        SceneObject& toucher = MakeToucher(c);
        const GameMain::BaseInteractionElement* target = nullptr;
        // The callback refers to this pass's `target`, so it is set anew for each case, before the
        // frames that may publish a record.
        m_Reports.OnRecord = [&](const GameMain::WeaponElementEventArgs& e) { target = e.TargetElement(); };
        Frames(2);
        EXPECT_EQ(m_Reports.Count(), c.Reports);
        // Senders[0] exists only if something was reported.
        if (c.Reports > 0) {
            EXPECT_EQ(m_Reports.Senders[0], thorns.GetComponent<GameMain::ThornElement>());
            EXPECT_EQ(target, toucher.GetComponent<GameMain::StoneElement>());
        }
        // The tally outlives the cases; clearing it lets the next one count from zero.
        m_Reports.Senders.clear();
        // Each case uses the same spot, so both objects must be gone before the next pair is made
        // there.
        world.Destroy(thorns);
        world.Destroy(toucher);
        Frames(1);
    }
}

}  // namespace
}  // namespace MechanismTest
