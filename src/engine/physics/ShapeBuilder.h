// Turns a collider's shape, given in its object's local plane, into Box2D shapes in its body's space and
// hands each to a ShapeSink (fixture creation, in-place reshaping, bounds). Short-lived, on the stack.
#pragma once

#include <box2d/b2_shape.h>

#include <span>

#include "engine/physics/PlaneFrame.h"

namespace Engine {

class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    // A circle, convex polygon, edge or chain in body space; valid only during the call.
    virtual void Add(const b2Shape& shape) = 0;
};

class ShapeBuilder {
public:
    // Points are mapped through `frame` (object plane -> body space), each shape offset by `offset` first.
    ShapeBuilder(const PlaneFrame& frame, Vec2 offset, ShapeSink& sink)
        : m_Frame(frame), m_Offset(offset), m_Sink(sink) {}

    void Circle(Vec2 center, float radius);
    // An axis-aligned box of full size `size` around `center` (in the object's plane).
    void Box(Vec2 center, Vec2 size);
    // A convex polygon of 3 to 8 points; a degenerate one (no area) adds nothing and answers false.
    bool ConvexPolygon(std::span<const Vec2> points);
    // A line seen from both sides.
    void Edge(Vec2 a, Vec2 b);
    // A smooth line seen from its right side (a loop wound clockwise keeps things inside).
    void Chain(std::span<const Vec2> points, bool loop);

private:
    // The larger of the frame's scales, which is what a round shape grows by.
    float RoundScale() const { return m_Frame.Scale.x > m_Frame.Scale.y ? m_Frame.Scale.x : m_Frame.Scale.y; }
    b2Vec2 Map(Vec2 p) const { return ToB2(m_Frame.Apply(p + m_Offset)); }

    PlaneFrame m_Frame;
    Vec2 m_Offset;
    ShapeSink& m_Sink;
};

}  // namespace Engine
