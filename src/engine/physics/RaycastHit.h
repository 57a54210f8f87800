// One ray-cast or query result. Plain storage that callers keep and reuse (no allocation); its references
// read as none once their targets are destroyed.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Engine {

class Collider;

// Whether ray casts and point queries see trigger shapes.
enum class QueryTriggers { Ignore, Collide };

constexpr std::uint32_t AllLayers = ~0u;

struct RaycastHit {
    Vec3 Point;          // where the ray met the shape (z of the ray's origin)
    Vec3 Normal;         // the shape's surface normal there, unit
    float Distance = 0;  // from the ray's origin, in the plane
    Ref<Collider> HitCollider;
    Ref<Transform> HitTransform;  // the transform of the hit shape's body, or of the shape's own object

    void Clear() { *this = RaycastHit(); }
};

}  // namespace Engine
