/*
 * Paints the physics debug shapes in world space, as a world overlay the RenderSystem calls per
 * camera. DrawWorld stores the painter and line width, then PhysicsDebugDraw calls back into the
 * shape methods, which rely on both.
 */
#include "engine/render/scene/PhysicsDebugLayer.h"

#include <climits>

#include "engine/render/Painter.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"

namespace Engine {

PhysicsDebugLayer::PhysicsDebugLayer(RenderSystem& system, const PhysicsDebugDraw& drawing)
    : m_System(system), m_Drawing(drawing), m_Order{INT_MAX, -1e9f} {
    m_System.AddWorldOverlay(*this);
}

PhysicsDebugLayer::~PhysicsDebugLayer() {
    m_System.RemoveWorldOverlay(*this);
}

void PhysicsDebugLayer::DrawWorld(Painter& painter, const Camera& camera) {
    if (!m_Drawing.Enabled()) return;
    m_Painter = &painter;
    // Worked out per camera, so lines keep their pixel width at any zoom.
    m_LineWidth = camera.View().WorldPerPixel(camera.ViewSize().y) * LineWidthPixels;
    m_Drawing.Draw(*this);
    // The painter belongs to this call; the shape methods must not run outside it.
    m_Painter = nullptr;
}

void PhysicsDebugLayer::DrawSegment(Vec2 from, Vec2 to, Color color) {
    const Vec2 points[] = {from, to};
    m_Painter->DrawPolyline(Mat4{}, points, m_LineWidth, color, false, m_Order);
}

void PhysicsDebugLayer::DrawPolygon(std::span<const Vec2> points, Color color) {
    m_Painter->DrawPolyline(Mat4{}, points, m_LineWidth, color, true, m_Order);
}

void PhysicsDebugLayer::DrawCircle(Vec2 center, float radius, Color color) {
    m_Painter->DrawCircle(Mat4{}, center, radius, ShapeStyle::Outlined(Color::Clear(), color, m_LineWidth),
                          m_Order);
}

}  // namespace Engine
