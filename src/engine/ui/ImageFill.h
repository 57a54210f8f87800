// The geometry of partly filled images: the kept part of a horizontal or vertical fill, the convex pieces
// of a radial (360 degree) fill of a rectangle or of its inscribed ellipse, and the arc of a filled ring.
// Stateless and allocation-free; pieces come back through a callback.
#pragma once

#include <cmath>
#include <span>

#include "engine/Math.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
// 2 top, 3 left.
class ImageFill {
public:
    static constexpr int MaxPiecePoints = 24;
    static constexpr int MaxArcPoints = 64;

    // The part of `rect` that a horizontal or vertical fill of `amount` (0..1) keeps.
    static Rect Linear(Rect rect, FillMethod method, int origin, float amount);

    // Calls emit(std::span<const Vec2>) for each convex piece of a radial fill of `amount`.
    template <class Emit>
    static void Radial(Rect rect, int origin, bool clockwise, float amount, bool ellipse, Emit&& emit) {
        float sweep = 360 * Clamp01(amount);
        if (sweep <= 0) return;
        // Pieces of at most 90 degrees stay convex however the rectangle is shaped.
        int count = static_cast<int>(std::ceil(sweep / 90 - 1e-4f));
        float step = sweep / static_cast<float>(count);
        float start = StartAngle(origin);
        Vec2 points[MaxPiecePoints];
        for (int i = 0; i < count; ++i) {
            float a =
                clockwise ? start - step * static_cast<float>(i + 1) : start + step * static_cast<float>(i);
            int n = ellipse ? EllipsePiece(rect, a, step, points) : RectPiece(rect, a, step, points);
            emit(std::span<const Vec2>(points, static_cast<size_t>(n)));
        }
    }

    // Points along the ellipse of `radii` around `center` from the fill's start over its sweep; the count.
    static int Arc(Vec2 center, Vec2 radii, int origin, bool clockwise, float amount,
                   Vec2 (&out)[MaxArcPoints]);

    // Degrees, counter-clockwise from the right, where a radial fill of that origin begins.
    static float StartAngle(int origin);

private:
    // The wedge from `from` over `sweep` degrees (counter-clockwise) cut out of the rectangle.
    static int RectPiece(Rect rect, float from, float sweep, Vec2 (&out)[MaxPiecePoints]);
    static int EllipsePiece(Rect rect, float from, float sweep, Vec2 (&out)[MaxPiecePoints]);
};

}  // namespace Engine
