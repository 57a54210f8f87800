// Small value types shared by every layer: vectors, quaternions, colours, rectangles and a 4x4 matrix.
// All play happens in the x-y plane; z orders drawing and keeps the 3D transforms of the scene files.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace Engine {

constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;

// a + b held at the ends of int instead of wrapping round, for counts that only add up (saved progress).
constexpr int SaturatingAdd(int a, int b) {
    // The builtin returns true on overflow. That needs both numbers to have the same sign, so the
    // sign of b tells which end was passed: INT_MAX + 1 stays INT_MAX, and INT_MIN + -1 stays
    // INT_MIN.
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

struct Vec2 {
    float x = 0;  // right
    float y = 0;  // up

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector too short to have a reliable direction gives zero instead of a division by
        // almost nothing, so callers can't count on length 1.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise of a, as (1, 0)
    // and (0, 1) give 1. SignedAngle takes its sign from this.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: 0 gives a, 1 gives b, and 2 lands as far beyond b again.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Signed angle from a to b in degrees, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * Rad2Deg; }
};

struct Vec3 {
    float x = 0;  // right
    float y = 0;  // up
    float z = 0;  // away from the camera

    constexpr Vec3() = default;
    // The default z lets a flat position be written as {x, y}.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed and pick up z = 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        // The order of the arguments sets the sign: x cross y gives +z, y cross x gives -z.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Unit quaternion; rotations compose as a * b (b first).
struct Quat {
    // The defaults are the identity, which turns nothing.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr bool operator==(const Quat&) const = default;
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v without building a matrix, and holds for unit length only. For 90 degrees about z,
    // u is (0, 0, 0.707) and w is 0.707; with v = (1, 0, 0), t is (0, 1.414, 0), and the sum (1,
    // 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0, 1, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; any other length would also need
    // dividing by its square.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A length near zero holds no rotation, so the identity comes back.
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        // Quaternions store half the angle: 90 degrees gives h = 45 degrees, so s and w are both
        // about 0.707.
        float h = degrees * Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation about z only, the common case in a 2D level.
    static Quat FromZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }
    // Euler angles in degrees, applied z, then x, then y.
    static Quat Euler(Vec3 degrees) {
        // The rightmost factor acts first, which is why z stands last. EulerAngles undoes exactly
        // this order, so the two must change together.
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, {0, 0, 1});
    }
    Vec3 EulerAngles() const;
    // The angle about z of this rotation's right vector, in degrees (-180, 180].
    float ZAngle() const {
        // Only the right vector's direction in the x-y plane counts, so a FromZ(270) rotation
        // reads back as -90.
        Vec3 r = *this * Vec3{1, 0, 0};
        return std::atan2(r.y, r.x) * Rad2Deg;
    }
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        // t is not clamped, so values outside 0 to 1 can push components out of their range.
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0;           // lower-left corner
    float width = 0, height = 0;  // extent

    // All four edges count as inside, so two rectangles that touch both contain a point on the
    // shared edge. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 matrix, as GL expects it.
struct Mat4 {
    // The element at column c and row r is m[c * 4 + r], which puts the translation in m[12] to
    // m[14]. The default is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The product applies o first and then this matrix, the same order as for quaternions.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                // Row `row` of this matrix times column c of o.
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    // Takes the point's w as 1 and leaves out the bottom row, so there is no perspective divide.
    // That suits matrices from TRS and Ortho, whose bottom row is 0, 0, 0, 1.
    Vec3 TransformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Maps the box onto -1 to 1 on each axis: with left 0 and right 800, m[0] is 0.0025 and m[12]
    // is -1, so x = 400 lands on 0. z is negated, so z = -nearZ maps to -1 and z = -farZ to 1. The
    // two bounds of each pair must differ, or the divisions are by zero.
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
        Mat4 r;
        r.m[0] = 2 / (right - left);
        r.m[5] = 2 / (top - bottom);
        r.m[10] = -2 / (farZ - nearZ);
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
        return r;
    }
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s);
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are already about 6e-5
// apart, so there the default eps accepts equal values only.
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}
// The smallest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference -340 becomes 20; from 10 to 350 it is 340 and becomes -20. A half turn comes out
    // as 180 in either direction.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace Engine
