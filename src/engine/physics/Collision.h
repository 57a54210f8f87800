// What a solid contact tells each of its two sides when it starts or ends (OnCollisionEnter/Exit).
// Built on the stack for one delivery; keep the values, not the pointers.
#pragma once

#include "engine/Math.h"

namespace Engine {

class Collider;
class RigidBody;

struct Collision {
    Collider* OtherCollider = nullptr;  // the shape touched; never none during delivery
    RigidBody* OtherBody = nullptr;     // its body, or none when it is static
    Vec3 Point;                         // a contact point in the world (zero on exit)
    Vec3 Normal;                        // unit, from the other shape towards this one (zero on exit)
    Vec3 RelativeVelocity;              // the other body's velocity minus this one's at the contact
};

}  // namespace Engine
