/*
 * Each shape's points are mapped into body space, stripped of neighbours Box2D would weld, and
 * handed to the sink as one finished shape. Sizes are tested after mapping, so the frame's scale
 * decides whether a small shape survives. ConvexPolygon reports a refusal; the others just add
 * nothing.
 */
#include "engine/physics/ShapeBuilder.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace Engine {

namespace {

// Box2D refuses points closer than this (it welds them).
constexpr float WeldDistance = 2.0f * b2_linearSlop;

// Shoelace sum whose sign follows the winding: a unit square gives 2 counter-clockwise and -2
// clockwise, so the caller compares its absolute value.
float TwiceArea(const b2Vec2* points, int count) {
    float area = 0;
    for (int i = 0; i < count; ++i) area += b2Cross(points[i], points[(i + 1) % count]);
    return area;
}

}  // namespace

void ShapeBuilder::Circle(Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = Map(center);
    circle.m_radius = radius * RoundScale();
    if (circle.m_radius > b2_linearSlop) m_Sink.Add(circle);
}

void ShapeBuilder::Box(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                             center + Vec2{-h.x, h.y}};
    ConvexPolygon(corners);
}

bool ShapeBuilder::ConvexPolygon(std::span<const Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    b2Vec2 mapped[b2_maxPolygonVertices];
    int count = 0;
    for (Vec2 p : points) {
        b2Vec2 m = Map(p);
        // Measured from the last point kept, not the last one given, so a run of tiny steps still
        // yields a point once they add up.
        if (count > 0 && b2DistanceSquared(m, mapped[count - 1]) < WeldDistance * WeldDistance) continue;
        mapped[count++] = m;
    }
    // The hull Box2D builds needs a real area; it would put a unit box in place of a sliver.
    float minArea = 4.0f * b2_linearSlop * b2_linearSlop;
    if (count < 3 || std::fabs(TwiceArea(mapped, count)) < minArea) return false;
    b2PolygonShape polygon;
    polygon.Set(mapped, count);
    m_Sink.Add(polygon);
    return true;
}

void ShapeBuilder::Edge(Vec2 a, Vec2 b) {
    b2Vec2 ma = Map(a), mb = Map(b);
    if (b2DistanceSquared(ma, mb) < WeldDistance * WeldDistance) return;
    b2EdgeShape edge;
    edge.SetTwoSided(ma, mb);
    m_Sink.Add(edge);
}

void ShapeBuilder::Chain(std::span<const Vec2> points, bool loop) {
    // Kept between calls to save allocations; the chain copies the points, so the next call may
    // overwrite them.
    static thread_local std::vector<b2Vec2> mapped;
    mapped.clear();
    for (Vec2 p : points) {
        b2Vec2 m = Map(p);
        if (!mapped.empty() && b2DistanceSquared(m, mapped.back()) < WeldDistance * WeldDistance) continue;
        mapped.push_back(m);
    }
    // A loop closes itself, so a repeated first point at the end would make an edge of no length.
    if (loop && mapped.size() > 1 &&
        b2DistanceSquared(mapped.front(), mapped.back()) < WeldDistance * WeldDistance)
        mapped.pop_back();
    int count = static_cast<int>(mapped.size());
    b2ChainShape chain;
    if (loop && count >= 3) {
        chain.CreateLoop(mapped.data(), count);
    } else if (!loop && count >= 2) {
        // The ghost ends continue the line straight, so nothing catches on its ends.
        b2Vec2 before = mapped[0] + (mapped[0] - mapped[1]);
        // Points (0,0), (1,0), (3,0) get the ghosts (-1,0) and (5,0).
        b2Vec2 after = mapped[count - 1] + (mapped[count - 1] - mapped[count - 2]);
        chain.CreateChain(mapped.data(), count, before, after);
    } else {
        return;
    }
    m_Sink.Add(chain);
}

}  // namespace Engine
