// How an object lies in the play plane: its position's x and y, the turn of its up axis in the screen plane
// (its right axis when the up axis points at the camera), and the size of its scale's x and y. Turns about
// x or y (a character facing left or right) leave the plane shape as it is. A plain value.
#pragma once

#include <box2d/b2_math.h>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// The turn of a rotation in the play plane, in radians.
float PlaneAngle(Quat rotation);

struct PlaneFrame {
    Vec2 Position;
    float Angle = 0;  // radians, counter-clockwise
    Vec2 Scale{1, 1};

    static PlaneFrame Of(const Transform& transform);
    // `child` expressed in this frame, without this frame's scale (a body does not scale its fixtures twice).
    PlaneFrame Relative(const PlaneFrame& child) const;

    Vec2 Apply(Vec2 local) const;
    bool operator==(const PlaneFrame&) const = default;
};

}  // namespace Engine
