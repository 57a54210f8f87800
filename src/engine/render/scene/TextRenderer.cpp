/*
 * Submits the text in the renderer colour with the font taken from the assets at Prepare.
 */
#include "engine/render/scene/TextRenderer.h"

#include "engine/render/Painter.h"
#include "engine/render/scene/RenderAssets.h"

namespace Engine {

void TextRenderer::Prepare(RenderAssets& assets) {
    RendererComponent::Prepare(assets);
    m_Font = assets.DefaultFont();
}

void TextRenderer::Draw(Painter& painter, const Mat4& world) {
    // Until Prepare has supplied a font nothing can be laid out, so text set earlier simply waits.
    if (!m_Font || m_Text.empty()) return;
    TextStyle style;
    style.Size = m_FontSize;
    style.Tint = GetColor();
    style.Align = m_Alignment;
    style.Vertical = m_VerticalAlignment;
    style.LineSpacing = m_LineSpacing;
    painter.DrawText(world, *m_Font, m_Text, style, OrderAt(world), DrawMaterial());
}

}  // namespace Engine
