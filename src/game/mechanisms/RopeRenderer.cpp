/*
 * Draws a rope from a polyline rebuilt on each call. Each piece is painted in layers, outline,
 * then fill, then strands, so a later piece covers an earlier one where they cross.
 */
#include "game/mechanisms/RopeRenderer.h"

#include <span>

#include "engine/render/Painter.h"

namespace GameMain {

void RopeRenderer::Draw(Engine::Painter& painter, const Engine::Mat4& world) {
    const Engine::Rope* rope = m_Rope.Get();
    if (!rope || !rope->IsBuilt()) return;
    rope->BuildPolyline(m_Line);
    // The points are in the world; only the object's z places the cord among the others.
    Engine::Mat4 frame;
    frame.m[14] = world.m[14];
    const Engine::DrawOrder order = OrderAt(world);
    int start = 0;
    // Each end is one past its piece's last point and also the next piece's start.
    for (const int end : m_Line.PieceEnds) {
        const std::span<const Engine::Vec2> piece(m_Line.Points.data() + start, static_cast<size_t>(end - start));
        // The outline is a wider line under the fill: 0.12 + 2 * 0.035 = 0.19 leaves 0.035 showing
        // on each side.
        painter.DrawPolyline(frame, piece, m_Width + 2 * m_OutlineWidth, Tinted(m_OutlineColor), false, order);
        painter.DrawPolyline(frame, piece, m_Width, Tinted(m_FillColor), false, order);
        DrawStrands(painter, frame, order, start, end);
        start = end;
    }
}

// Slanted strokes at even steps along the piece, the way the twist of a laid rope shows.
void RopeRenderer::DrawStrands(Engine::Painter& painter, const Engine::Mat4& frame, Engine::DrawOrder order,
                               int from, int to) {
    // A spacing of zero or less would keep the stroke loop below from ever ending.
    if (m_StrandSpacing <= 0) return;
    const Engine::ShapeStyle style = Engine::ShapeStyle::Filled(Tinted(m_StrandColor));
    const float reach = m_Width * 0.36f, radius = m_Width * 0.12f;
    float travelled = m_StrandSpacing * 0.5f;
    for (int i = from + 1; i < to; ++i) {
        const Engine::Vec2 a = m_Line.Points[static_cast<size_t>(i - 1)], b = m_Line.Points[static_cast<size_t>(i)];
        const float length = Engine::Vec2::Distance(a, b);
        // Coincident points give no direction and would divide by zero.
        if (length <= 0) continue;
        const Engine::Vec2 along = (b - a) / length, across{-along.y, along.x};
        for (; travelled <= length; travelled += m_StrandSpacing) {
            const Engine::Vec2 at = a + along * travelled;
            const Engine::Vec2 slant = (across + along * 0.8f) * reach;
            painter.DrawCapsule(frame, at - slant, at + slant, radius, style, order);
        }
        // Carries the remainder over so the spacing stays even across points: with spacing 0.13
        // and a segment of 0.2, strokes fall at 0.065 and 0.195, and the next one 0.125 into the
        // following segment.
        travelled -= length;
    }
}

}  // namespace GameMain
