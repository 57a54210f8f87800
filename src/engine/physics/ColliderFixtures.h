// Makes, reshapes and removes the Box2D fixtures of one collider on a body. Used by the PhysicsWorld
// outside Box2D callbacks only.
#pragma once

#include "engine/physics/PlaneFrame.h"

class b2Body;

namespace Engine {

class Collider;

class ColliderFixtures {
public:
    // Builds the collider's shapes in `frame` (collider plane -> body space) as fixtures of `body`.
    static void Create(Collider& collider, b2Body& body, const PlaneFrame& frame);
    // Rewrites the shapes in place when they keep their kinds and part counts, so contacts carry on;
    // otherwise makes the fixtures anew (their contacts end and start again).
    static void Reshape(Collider& collider, b2Body& body, const PlaneFrame& frame);
    static void Destroy(Collider& collider);
};

}  // namespace Engine
