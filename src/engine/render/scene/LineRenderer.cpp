/*
 * Hands the stored points to the painter as one polyline.
 */
#include "engine/render/scene/LineRenderer.h"

#include "engine/render/Painter.h"

namespace Engine {

void LineRenderer::Draw(Painter& painter, const Mat4& world) {
    if (m_Points.size() < 2) return;
    Mat4 frame = world;
    if (m_UseWorldSpace) {
        frame = Mat4{};
        // Identity apart from the z translation, so world points keep the object's depth.
        frame.m[14] = world.m[14];
    }
    painter.DrawPolyline(frame, m_Points, m_Width, GetColor(), m_Loop, OrderAt(world), DrawMaterial());
}

}  // namespace Engine
