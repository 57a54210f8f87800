/*
 * Computes the outlines of partly filled images: a shortened rectangle for straight fills, fans of
 * points around the centre for radial ones, and an open run of points for arcs. Radial calls the
 * piece methods once per step, with sweeps that are never negative, and expresses clockwise by
 * lowering the start angle. Arc takes a signed sweep instead.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>

namespace Engine {

namespace {

Vec2 Direction(float degrees) {
    return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
}

// Degrees in [0, 360).
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    return d < 0 ? d + 360 : d;
}

}  // namespace

Rect ImageFill::Linear(Rect rect, FillMethod method, int origin, float amount) {
    float t = Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        float kept = rect.width * t;
        // With width 100 and amount 0.25, origin 1 moves the left edge by 75, so the right edge
        // stays put.
        return {origin == 1 ? rect.x + rect.width - kept : rect.x, rect.y, kept, rect.height};
    }
    if (method == FillMethod::Vertical) {
        float kept = rect.height * t;
        return {rect.x, origin == 1 ? rect.y + rect.height - kept : rect.y, rect.width, kept};
    }
    return rect;
}

float ImageFill::StartAngle(int origin) {
    static constexpr float Starts[] = {-90, 0, 90, 180};
    return Starts[std::clamp(origin, 0, 3)];
}

int ImageFill::RectPiece(Rect rect, float from, float sweep, Vec2 (&out)[MaxPiecePoints]) {
    Vec2 c = rect.Center();
    Vec2 half{rect.width / 2, rect.height / 2};
    auto edge = [&](float degrees) {
        Vec2 d = Direction(degrees);
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    int n = 0;
    out[n++] = c;
    out[n++] = edge(from);
    // Corners strictly inside the wedge, in the order the sweep meets them.
    struct Corner {
        float Along;
        Vec2 At;
    } corners[4];
    int inside = 0;
    for (Vec2 k :
         {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
        float along = Wrap(std::atan2(k.y, k.x) * Rad2Deg - from);
        // A corner lying on either bounding ray is already emitted by edge(), so the margins keep
        // it from appearing twice.
        if (along > 1e-4f && along < sweep - 1e-4f) corners[inside++] = {along, c + k};
    }
    // At most four: an insertion sort (std::sort on so short an array trips GCC's bounds warning).
    for (int i = 1; i < inside; ++i)
        for (int j = i; j > 0 && corners[j].Along < corners[j - 1].Along; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < inside; ++i) out[n++] = corners[i].At;
    out[n++] = edge(from + sweep);
    return n;
}

int ImageFill::EllipsePiece(Rect rect, float from, float sweep, Vec2 (&out)[MaxPiecePoints]) {
    Vec2 c = rect.Center();
    Vec2 radii{rect.width / 2, rect.height / 2};
    // 22 steps give 23 rim points, which with the centre fill the buffer of 24 exactly.
    constexpr int Steps = MaxPiecePoints - 2;
    int n = 0;
    out[n++] = c;
    for (int i = 0; i <= Steps; ++i) {
        Vec2 d = Direction(from + sweep * static_cast<float>(i) / Steps);
        out[n++] = c + Vec2{d.x * radii.x, d.y * radii.y};
    }
    return n;
}

int ImageFill::Arc(Vec2 center, Vec2 radii, int origin, bool clockwise, float amount,
                   Vec2 (&out)[MaxArcPoints]) {
    float sweep = 360 * Clamp01(amount) * (clockwise ? -1.0f : 1.0f);
    if (sweep == 0) return 0;
    float start = StartAngle(origin);
    // Steps grow with the sweep: a quarter gives ceil(15.75) = 16 steps and 17 points, a full turn
    // 63 steps and 64 points, just filling the buffer.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 360 * (MaxArcPoints - 1))));
    for (int i = 0; i <= steps; ++i) {
        Vec2 d = Direction(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        out[i] = center + Vec2{d.x * radii.x, d.y * radii.y};
    }
    return steps + 1;
}

}  // namespace Engine
