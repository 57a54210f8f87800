// A rope: a chain of small round bodies joined by revolute joints, hung from an anchor and tied to its
// load by RopeAttachments. Its structural elements are the links between consecutive particles, in order
// from the anchor; tearing one and rebuilding the constraints splits the chain there. While the chain
// from the anchor to a tied load is whole, a tether as long as that stretch of chain holds the load too:
// a load far heavier than the particles would otherwise stretch the chain like a spring. Owned by its
// SceneObject; its bodies live in the PhysicsWorld while it is active (built before the next step).
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointOwner.h"
#include "engine/physics/RopePolyline.h"

namespace Engine {

class PhysicsWorld;
class RopeAttachment;
class TypeRegistry;

// One structural element: the link between two consecutive particles.
struct RopeLink {
    int ParticleA = 0;
    int ParticleB = 0;
    bool Torn = false;
};

class Rope final : public Component, private JointOwner {
public:
    // Called before each simulation sub-step with the rope and the sub-step's length in seconds. It may
    // tear the rope, rebuild it and unregister itself.
    using SubstepCallback = std::function<void(Rope& rope, float dt)>;

    std::string_view TypeName() const override { return "Rope"; }

    bool IsBuilt() const { return !m_Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    Vec2 ParticlePosition(int index) const;
    std::span<const RopeLink> Links() const { return m_Links; }
    // Marks one element torn; false when the index is out of range or it is torn already. The chain
    // parts at the next RebuildConstraints (or, at the latest, before the next step).
    bool Tear(int index);
    // Makes the joints agree with the elements: torn ones let go.
    void RebuildConstraints();

    // Returns a handle for RemoveSubstepCallback (never 0).
    int AddSubstepCallback(SubstepCallback callback);
    void RemoveSubstepCallback(int handle);

    // Shapes whose collision phase equals the rope's do not meet its particles (0: none do not).
    int Phase() const { return m_Phase; }
    void SetPhase(int phase);

    // Smooth points through the particles, `samplesPerLink` per element, one piece per untorn stretch.
    void BuildPolyline(RopePolyline& out, int samplesPerLink = 4) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class RopeAttachment;
    friend void RegisterPhysicsComponents(TypeRegistry&);

    // A body of the rope's own that follows a transform by velocity (an anchor or a target with no body).
    struct Follower {
        b2Body* Body = nullptr;
        Ref<Transform> Target;
    };

    void Build(b2World& world);
    void Destroy();
    // Drops every pointer into a Box2D world that is going away with its bodies.
    void Forget();
    void ApplyPendingChanges();
    void RunSubsteps(float dt);
    void FollowTargets(float dt);
    void Refilter();
    void JointGone(const b2Joint* joint) override;
    void AddAttachment(RopeAttachment& attachment);
    void RemoveAttachment(RopeAttachment& attachment);
    void Attach(RopeAttachment& attachment);
    b2Body& BodyFor(Transform& target, Vec2 at);
    void Tether(RopeAttachment& attachment, b2Body& body, Vec2 at, int particle);
    void LetGo(b2Joint*& joint);
    bool WholeUpTo(int particle) const;
    Vec2 EndPosition() const;

    Ref<Transform> m_Anchor;  // none: the rope's own object
    Ref<Transform> m_End;     // where the loose end starts when no attachment says
    float m_Length = 2;       // used when neither says
    float m_ParticleRadius = 0.05f;
    float m_ParticleSpacing = 0.15f;
    float m_ParticleMass = 0.02f;
    float m_Drag = 0.1f;
    int m_Phase = 100;

    PhysicsWorld* m_Physics = nullptr;
    b2World* m_Box2D = nullptr;  // while built
    std::vector<b2Body*> m_Particles;
    std::vector<RopeLink> m_Links;
    std::vector<b2Joint*> m_LinkJoints;
    b2Joint* m_AnchorJoint = nullptr;
    b2Body* m_AnchorBody = nullptr;  // while built
    Vec2 m_AnchorPoint;
    float m_LinkLength = 0;  // rest length of one element, as built
    std::vector<Follower> m_Followers;
    std::vector<RopeAttachment*> m_Attachments;
    struct Callback {
        int Handle;
        SubstepCallback Call;
    };
    std::vector<Callback> m_Callbacks;
    std::vector<Callback> m_AddedDuringRun;
    FixtureOwner m_FixtureOwner{nullptr, this};
    int m_NextHandle = 1;
    bool m_Running = false;
    bool m_ConstraintsDirty = false;
    bool m_BuildPending = false;
    bool m_AttachmentsDirty = false;
};

}  // namespace Engine
