#include "engine/physics/JointOwner.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/PlaneFrame.h"

namespace Engine {

JointOwner* JointOwner::Of(b2Joint& joint) {
    return reinterpret_cast<JointOwner*>(joint.GetUserData().pointer);
}

b2Joint* JointOwner::MakeRevolute(b2RevoluteJointDef& def) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    return def.bodyA->GetWorld()->CreateJoint(&def);
}

b2Joint* JointOwner::MakeRevoluteAt(b2Body& a, b2Body& b, Vec2 at) {
    b2RevoluteJointDef def;
    def.bodyA = &a;
    def.bodyB = &b;
    def.localAnchorA = a.GetLocalPoint(ToB2(at));
    def.localAnchorB = b.GetLocalPoint(ToB2(at));
    def.collideConnected = false;
    return MakeRevolute(def);
}

}  // namespace Engine
