#include "game/mechanisms/LaserBeamRenderer.h"

#include "engine/render/Painter.h"

namespace GameMain {

void LaserBeamRenderer::Draw(Engine::Painter& painter, const Engine::Mat4& world) {
    // The ends in the world; the beam is then drawn unscaled so its widths stay in world units.
    const float half = m_Length * 0.5f;
    const Engine::Vec2 centre{world.m[12], world.m[13]};
    const Engine::Vec2 axis{world.m[0] * half, world.m[1] * half};
    Engine::Mat4 frame;
    frame.m[14] = world.m[14];
    const Engine::DrawOrder order = OrderAt(world);
    const Engine::Vec2 a = centre - axis, b = centre + axis;
    painter.DrawCapsule(frame, a, b, m_HaloWidth * 0.5f, Engine::ShapeStyle::Shadow(Tinted(m_HaloColor), m_HaloWidth * 0.4f),
                        order);
    painter.DrawCapsule(frame, a, b, m_BandWidth * 0.5f, Engine::ShapeStyle::Shadow(Tinted(m_BandColor), m_BandWidth * 0.3f),
                        order);
    painter.DrawCapsule(frame, a, b, m_CoreWidth * 0.5f, Engine::ShapeStyle::Filled(Tinted(m_CoreColor)), order);
}

}  // namespace GameMain
