/*
 * Flattens a 3D transform into a position, angle and size in the plane, and uses these to place
 * local points and to express one frame in another.
 */
#include "engine/physics/PlaneFrame.h"

#include <cmath>

namespace Engine {

namespace {

Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

float PlaneAngle(Quat rotation) {
    Vec3 up = rotation * Vec3{0, 1, 0};
    // Up (0, 1) gives angle 0 and up (-1, 0) gives pi / 2. Near zero length, atan2 would return a
    // meaningless direction.
    if (up.x * up.x + up.y * up.y > 1e-6f) return std::atan2(-up.x, up.y);
    Vec3 right = rotation * Vec3{1, 0, 0};
    return std::atan2(right.y, right.x);
}

PlaneFrame PlaneFrame::Of(const Transform& transform) {
    Vec3 p = transform.Position();
    Vec3 s = transform.LossyScale();
    return {{p.x, p.y}, PlaneAngle(transform.Rotation()), {std::fabs(s.x), std::fabs(s.y)}};
}

PlaneFrame PlaneFrame::Relative(const PlaneFrame& child) const {
    return {Rotate(child.Position - Position, -Angle), child.Angle - Angle, child.Scale};
}

Vec2 PlaneFrame::Apply(Vec2 local) const {
    return Position + Rotate({local.x * Scale.x, local.y * Scale.y}, Angle);
}

}  // namespace Engine
