/*
 * Holds the longer quaternion and matrix calculations. Angles are worked out in radians and
 * returned in degrees, and the formulas expect unit quaternions.
 */
#include "engine/Math.h"

namespace Engine {

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): z first, then x, then y.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    // Moves negative angles up a turn: -90 becomes 270.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex * Rad2Deg), wrap(ey * Rad2Deg), wrap(ez * Rad2Deg)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosHalf = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way.
    if (cosHalf < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    // Nearly equal rotations make sin(half) almost 0, so a normalised straight blend replaces the
    // division.
    if (cosHalf > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float half = std::acos(cosHalf);
    float s = std::sin(half);
    float wa = std::sin((1 - t) * half) / s;
    float wb = std::sin(t * half) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value makes q and -q count as equal.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

// The first three columns are the rotated axes times their scale, so a point is scaled, then
// rotated, then moved.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Vec3 r = q * Vec3{1, 0, 0};
    Vec3 u = q * Vec3{0, 1, 0};
    Vec3 f = q * Vec3{0, 0, 1};
    Mat4 m;
    m.m[0] = r.x * s.x, m.m[1] = r.y * s.x, m.m[2] = r.z * s.x, m.m[3] = 0;
    m.m[4] = u.x * s.y, m.m[5] = u.y * s.y, m.m[6] = u.z * s.y, m.m[7] = 0;
    m.m[8] = f.x * s.z, m.m[9] = f.y * s.z, m.m[10] = f.z * s.z, m.m[11] = 0;
    m.m[12] = t.x, m.m[13] = t.y, m.m[14] = t.z, m.m[15] = 1;
    return m;
}

}  // namespace Engine
