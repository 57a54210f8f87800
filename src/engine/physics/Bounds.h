// An axis-aligned box in the world: a collider's extent in the play plane, at its object's depth.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct Bounds {
    Vec3 Min;
    Vec3 Max;

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

}  // namespace Engine
