// Where the physics debug drawing goes: the renderer implements it (world units, the play plane).
// The sink is owned by the caller and used only during PhysicsDebugDraw::Draw.
#pragma once

#include <span>

#include "engine/Math.h"

namespace Engine {

class IPhysicsDebugSink {
public:
    virtual ~IPhysicsDebugSink() = default;
    virtual void DrawSegment(Vec2 from, Vec2 to, Color color) = 0;
    // A closed outline.
    virtual void DrawPolygon(std::span<const Vec2> points, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
};

}  // namespace Engine
