/*
 * Hands a point list to the shape builder as convex pieces. The points are copied into a working
 * ring and turned counter-clockwise, which the convexity and ear tests rely on. A small convex
 * ring goes in whole if the builder takes it; otherwise ear clipping eats the ring down to its
 * last triangle, leaving m_Points unchanged.
 */
#include "engine/physics/PolygonCollider.h"

#include <algorithm>

namespace Engine {

namespace {

// Positive for counter-clockwise points: the unit square (0,0), (1,0), (1,1), (0,1) gives 2, and
// the reverse order gives -2.
float TwiceArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return area;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Vec2::Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
void AddTriangles(std::vector<Vec2>& ring, ShapeBuilder& builder) {
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size() && !clipped; ++i) {
            std::size_t n = ring.size();
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A corner that bends inward or runs straight on is no ear: its triangle would lie
            // outside the polygon or have no area.
            if (Vec2::Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k)
                if (k != i && k != (i + n - 1) % n && k != (i + 1) % n) empty = !InTriangle(ring[k], a, b, c);
            if (!empty) continue;
            const Vec2 ear[3] = {a, b, c};
            builder.ConvexPolygon(ear);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return;  // crossing edges: what is left has no ear
    }
    builder.ConvexPolygon(ring);
}

}  // namespace

void PolygonCollider::BuildShapes(ShapeBuilder& builder) const {
    if (m_Points.size() < 3) return;
    // Bounds are asked for often: the working copy keeps its memory.
    static thread_local std::vector<Vec2> ring;
    ring.assign(m_Points.begin(), m_Points.end());
    if (TwiceArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    if (ring.size() <= 8 && IsConvex(ring) && builder.ConvexPolygon(ring)) return;
    AddTriangles(ring, builder);
}

}  // namespace Engine
