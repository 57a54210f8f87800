// The shipped puppets as rag dolls: every limb piece hangs from the piece above it by a hinge, the hinges
// hold nothing while the animation moves the limbs, and a body let go falls as one piece.
#include <box2d/b2_body.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterRig.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PlaneFrame.h"

namespace CharacterTest {

namespace {

using GameMain::HumanoidElement;

class RagDollTest : public CharacterRig {
protected:
    // A character of a shipped template standing at the origin on a floor whose top is at `floor`.
    HumanoidElement& Character(std::string_view templateName, bool facesLeft, float floor = 0) {
        Load(fmt::format(R"({{"objects": [{0}, {1}]}})", Floor("Floor", -10, 10, floor),
                         Instance("Character", templateName, 0, 0)));
        auto& character = Element<HumanoidElement>("Character");
        if (facesLeft) character.GetTransform().SetRotation(Engine::Quat::AngleAxis(-90, {0, 1, 0}));
        character.ApplayAnimatorRotation();
        return character;
    }
    // How far a piece is turned against the one it hangs from, in degrees, as the puppet itself sees it
    // (facing left it is seen from behind); every piece is straight in the templates.
    static float Bend(const Engine::HingeJoint& hinge) {
        const Engine::Quat relative = hinge.ConnectedBody()->GetTransform().Rotation().Inverse() *
                                      hinge.Body()->GetTransform().Rotation();
        return Engine::PlaneAngle(relative) * Engine::Rad2Deg;
    }
    static std::vector<Engine::HingeJoint*> Hinges(const HumanoidElement& character) {
        return character.RagDoll()->Owner().GetComponentsInChildren<Engine::HingeJoint>();
    }
};

}  // namespace

TEST_F(RagDollTest, EveryLimbPieceHangsFromTheOneAboveIt) {
    for (const char* templateName : {"Role", "Woman"}) {
        SCOPED_TRACE(templateName);
        HumanoidElement& character = Character(templateName, false);
        Frames(3);
        // The torso hangs from nothing: neck, shoulders, elbows, hips and knees.
        const auto& bodies = character.RagDoll()->Rigidbodies();
        const std::vector<Engine::HingeJoint*> hinges = Hinges(character);
        EXPECT_EQ(bodies.size(), 10u);
        ASSERT_EQ(hinges.size(), bodies.size() - 1);
        for (Engine::HingeJoint* hinge : hinges) {
            SCOPED_TRACE(hinge->Owner().Name());
            EXPECT_TRUE(hinge->IsJoined());
            EXPECT_TRUE(hinge->UseLimits());
            EXPECT_EQ(hinge->ConnectedBody()->Owner().GetComponentInParent<GameMain::RagDollComponent>(),
                      character.RagDoll());
            EXPECT_LT(Engine::Vec2::Distance(hinge->WorldAnchor(), hinge->ConnectedWorldAnchor()), 1e-3f);
        }
        m_World.Destroy(character.Owner());
        Frames(1);
    }
}

// Kinematic limbs joined by hinges still go exactly where the running animation puts them.
TEST_F(RagDollTest, AliveTheLimbsFollowTheAnimationAlone) {
    for (bool facesLeft : {false, true}) {
        SCOPED_TRACE(facesLeft ? "facing left" : "facing right");
        HumanoidElement& character = Character("Role", facesLeft);
        character.PlayAnimation("Run");
        Seconds(0.7f);
        Steps(1);  // each kinematic body reaches its transform's pose across one step
        for (const auto& body : character.RagDoll()->Rigidbodies()) {
            SCOPED_TRACE(body->Owner().Name());
            EXPECT_TRUE(body->IsKinematic());
            const b2Vec2 at = body->Box2DBody()->GetPosition();
            const Engine::Vec3 drawn = body->GetTransform().Position();
            EXPECT_NEAR(at.x, drawn.x, 1e-4f);
            EXPECT_NEAR(at.y, drawn.y, 1e-4f);
        }
        for (Engine::HingeJoint* hinge : Hinges(character))
            EXPECT_TRUE(hinge->IsJoined()) << hinge->Owner().Name();
        m_World.Destroy(character.Owner());
        Frames(1);
    }
}

// Let go in any pose, either way round, on the floor or in the air: two seconds later every piece still
// hangs at its hinge, bent no further than its limits, and the body lies on the floor.
TEST_F(RagDollTest, LetGoItFallsAsOnePiece) {
    struct Case {
        const char* Template;
        const char* Pose;
        bool FacesLeft;
        float Floor;
    };
    const Case cases[] = {
        // Six units down the rag doll is let go a third of a second before the body lands.
        {"Role", "Dead", false, 0},  {"Role", "Dead", true, 0},  {"Role", "Run", true, -6},
        {"Role", "Fall", false, -6}, {"Woman", "Idle", true, 0}, {"Woman", "Victory", false, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{0} {1}{2}, floor at {3}", c.Template, c.Pose,
                                 c.FacesLeft ? " facing left" : "", c.Floor));
        HumanoidElement& character = Character(c.Template, c.FacesLeft, c.Floor);
        Seconds(0.1f);
        character.PlayAnimation(c.Pose);
        Seconds(0.1f);
        character.SetDead();
        Seconds(character.m_RagDollTriggerTime + 0.05f);
        ASSERT_TRUE(character.RagDoll()->IsFree());
        Seconds(2);
        const std::vector<Engine::HingeJoint*> hinges = Hinges(character);
        EXPECT_EQ(hinges.size(), character.RagDoll()->Rigidbodies().size() - 1);
        for (Engine::HingeJoint* hinge : hinges) {
            SCOPED_TRACE(hinge->Owner().Name());
            EXPECT_TRUE(hinge->IsJoined());
            EXPECT_LT(Engine::Vec2::Distance(hinge->WorldAnchor(), hinge->ConnectedWorldAnchor()), 0.03f);
            EXPECT_GT(Bend(*hinge), hinge->LowerAngle() - 4);
            EXPECT_LT(Bend(*hinge), hinge->UpperAngle() + 4);
        }
        for (const auto& body : character.RagDoll()->Rigidbodies()) {
            SCOPED_TRACE(body->Owner().Name());
            const Engine::Vec3 at = body->GetTransform().Position();
            EXPECT_GT(at.y, c.Floor - 0.1f);
            EXPECT_LT(at.y, c.Floor + 1.0f);
            EXPECT_LT(std::fabs(at.x), 1.5f);
        }
        m_World.Destroy(character.Owner());
        m_World.Destroy(Find("Floor"));
        Frames(1);
    }
}

}  // namespace CharacterTest
