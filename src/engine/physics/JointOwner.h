// What holds Box2D joints of its own (a rope's links, a hinge): joints are made through it so that each
// carries its owner, and the owner hears when Box2D frees one behind its back, with a body or with the
// world. Mixed into the component that owns the joints; it keeps no state.
#pragma once

#include "engine/Math.h"

class b2Body;
class b2Joint;
struct b2RevoluteJointDef;

namespace Engine {

class JointOwner {
public:
    // The owner of a joint made through this class, or none.
    static JointOwner* Of(b2Joint& joint);

    // Box2D freed `joint` with one of its bodies, or its world is going: forget it without touching it.
    virtual void JointGone(const b2Joint* joint) = 0;

protected:
    JointOwner() = default;
    ~JointOwner() = default;
    JointOwner(const JointOwner&) = default;
    JointOwner& operator=(const JointOwner&) = default;

    // A revolute joint in the world of `def`'s bodies, owned by this: the owner destroys it through that
    // world or hears of its end through JointGone. Not during a Box2D step.
    b2Joint* MakeRevolute(b2RevoluteJointDef& def);
    // Pins `a` and `b` together at one point of the world, as they lie now; they do not collide.
    b2Joint* MakeRevoluteAt(b2Body& a, b2Body& b, Vec2 at);
    // Keeps point `atB` of `b` at most `maxLength` from point `atA` of `a` (world points as they lie now),
    // slack when closer; the two still collide.
    b2Joint* MakeTether(b2Body& a, Vec2 atA, b2Body& b, Vec2 atB, float maxLength);
};

}  // namespace Engine
