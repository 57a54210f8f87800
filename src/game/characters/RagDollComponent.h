// The rag doll of a character's model: every limb body below it, held kinematic (moved by the animation
// only) from creation, and let go to fall under gravity and collisions when the character dies; the limbs'
// own hinges (HingeJoint) then hold them together, as they could not while kinematic. It never returns to
// held. Owned by its SceneObject, a skin's model root; the bodies and hinges belong to their limbs.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/physics/RigidBody.h"

namespace GameMain {

class RagDollComponent final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "RagDollComponent"; }

    // Makes every limb body dynamic; the caller switches the animator off in the same step.
    void EnableRagDoll();
    bool IsFree() const { return m_IsFree; }
    const std::vector<Engine::Ref<Engine::RigidBody>>& Rigidbodies() const { return m_Rigidbodies; }

protected:
    void OnCreate() override;

private:
    // The bodies on this object and its descendants that are switched on at creation.
    std::vector<Engine::Ref<Engine::RigidBody>> m_Rigidbodies;
    bool m_IsFree = false;
};

}  // namespace GameMain
