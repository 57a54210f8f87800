/*
 * Turns the stored shape settings into a single Painter call chosen by kind, tinting a copy of the
 * style so the authored colours stay unchanged.
 */
#include "engine/render/scene/ShapeRenderer.h"

#include "engine/render/Painter.h"

namespace Engine {

void ShapeRenderer::SetStyle(const ShapeStyle& style) {
    m_FillColor = style.Fill;
    m_OutlineColor = style.Outline;
    m_OutlineWidth = style.OutlineWidth;
    m_Softness = style.Softness;
}

void ShapeRenderer::Draw(Painter& painter, const Mat4& world) {
    ShapeStyle style = Style();
    style.Fill = Tinted(style.Fill);
    style.Outline = Tinted(style.Outline);
    const DrawOrder order = OrderAt(world);
    const Material* material = DrawMaterial();
    const Rect box{m_Offset.x - m_Size.x / 2, m_Offset.y - m_Size.y / 2, m_Size.x, m_Size.y};
    switch (m_Shape) {
        case ShapeKind::Rect:
            painter.DrawRect(world, box, style, order, material);
            break;
        case ShapeKind::RoundedRect:
            painter.DrawRoundedRect(world, box, m_Radius, style, order, material);
            break;
        case ShapeKind::Circle:
            painter.DrawCircle(world, m_Offset, m_Radius, style, order, material);
            break;
        case ShapeKind::Capsule: {
            // The longer side sets the axis and the shorter one the radius. A size of 4 by 2 gives
            // radius 1 and reach (1, 0), so the end centres lie 1 either side of the offset and
            // the caps end at 2; a square size gives zero reach, which is a circle.
            bool wide = m_Size.x >= m_Size.y;
            float radius = (wide ? m_Size.y : m_Size.x) / 2;
            Vec2 reach = wide ? Vec2{m_Size.x / 2 - radius, 0} : Vec2{0, m_Size.y / 2 - radius};
            painter.DrawCapsule(world, m_Offset - reach, m_Offset + reach, radius, style, order, material);
            break;
        }
        case ShapeKind::Polygon:
            painter.DrawPolygon(world, m_Points, style, order, material);
            break;
    }
}

}  // namespace Engine
