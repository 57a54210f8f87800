/*
 * Makes Box2D revolute and distance joints whose user data holds the JointOwner that asked for
 * them, which Of reads back.
 */
#include "engine/physics/JointOwner.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/physics/PlaneFrame.h"

namespace Engine {

JointOwner* JointOwner::Of(b2Joint& joint) {
    return reinterpret_cast<JointOwner*>(joint.GetUserData().pointer);
}

b2Joint* JointOwner::MakeRevolute(b2RevoluteJointDef& def) {
    // The stored address is that of the JointOwner part, which in a class with several bases may
    // differ from the object's own; Of casts back to exactly this type.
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

b2Joint* JointOwner::MakeTether(b2Body& a, Vec2 atA, b2Body& b, Vec2 atB, float maxLength) {
    b2DistanceJointDef def;
    def.Initialize(&a, &b, ToB2(atA), ToB2(atB));
    // Initialize sets the lengths from the present distance, so these lines must follow it. With
    // maxLength 3, any distance from 0 to 3 is left free.
    def.minLength = 0;
    def.maxLength = def.length = maxLength;
    def.stiffness = 0;  // no spring: only the limit holds
    def.collideConnected = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    return a.GetWorld()->CreateJoint(&def);
}

}  // namespace Engine
