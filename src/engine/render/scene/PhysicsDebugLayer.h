// Shows the physics debug drawing (shapes, rope links, ray casts) over the world cameras while the
// PhysicsDebugDraw is switched on: the sink of that drawing, painted in thin lines on top of the scene.
// Owned by whoever shows it (the debugger); it adds itself to the RenderSystem and removes itself when
// it goes, and must not outlive the RenderSystem or the PhysicsDebugDraw.
#pragma once

#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsDebugSink.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/scene/WorldOverlay.h"

namespace Engine {

class RenderSystem;

class PhysicsDebugLayer final : public IWorldOverlay, private IPhysicsDebugSink {
public:
    // Screen pixels across each line.
    static constexpr float LineWidthPixels = 2;

    PhysicsDebugLayer(RenderSystem& system, const PhysicsDebugDraw& drawing);
    ~PhysicsDebugLayer() override;
    PhysicsDebugLayer(const PhysicsDebugLayer&) = delete;
    PhysicsDebugLayer& operator=(const PhysicsDebugLayer&) = delete;

    void DrawWorld(Painter& painter, const Camera& camera) override;

private:
    void DrawSegment(Vec2 from, Vec2 to, Color color) override;
    void DrawPolygon(std::span<const Vec2> points, Color color) override;
    void DrawCircle(Vec2 center, float radius, Color color) override;

    RenderSystem& m_System;
    const PhysicsDebugDraw& m_Drawing;
    Painter* m_Painter = nullptr;  // set while drawing
    float m_LineWidth = 0;
    DrawOrder m_Order;
};

}  // namespace Engine
