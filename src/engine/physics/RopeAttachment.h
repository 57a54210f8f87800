// Ties one particle of a Rope (the last by default) to a target transform: to the body of the target's
// nearest RigidBody, or to a point that follows the target when it has none. Owned by its SceneObject.
#pragma once

#include <box2d/b2_joint.h>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Engine {

class Rope;
class TypeRegistry;

class RopeAttachment final : public Component {
public:
    std::string_view TypeName() const override { return "RopeAttachment"; }

    Transform* Target() const { return m_Target.Get(); }
    // Ties the particle to a new target (none: lets it go); takes effect at once on a built rope.
    void SetTarget(Transform* target);
    // The rope it belongs to: the authored one, else the Rope on its own object.
    Rope* GetRope() const;
    // The particle it holds; negative counts from the end (-1: the last).
    int ParticleIndex() const { return m_Particle; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rope;
    friend void RegisterPhysicsComponents(TypeRegistry&);

    Ref<Rope> m_Rope;
    Ref<Transform> m_Target;
    int m_Particle = -1;
    Ref<Rope> m_JoinedRope;  // the rope it registered with
    b2Joint* m_Joint = nullptr;
    b2Joint* m_Tether = nullptr;  // anchor to target while the chain between them is whole
};

}  // namespace Engine
