// Where a body that is drawn smoothed stood before and after the latest physics step, in world space, so
// that drawing can show it between the two. Kept by the PhysicsWorld in storage it reuses; others read it.
#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine {

class RigidBody;

struct BodyPose {
    Vec3 Position;  // world position of the body's object
    Quat Rotation;  // world rotation of the body's object
    static BodyPose Of(const Transform& t) { return {t.Position(), t.Rotation()}; }
    bool operator==(const BodyPose&) const = default;
};

struct BodyStepPoses {
    RigidBody* Body = nullptr;  // listed while it is in physics and drawn smoothed
    BodyPose Before;            // at the start of the step, or where code placed it since
    BodyPose After;             // where the step left it
};

}  // namespace Engine
