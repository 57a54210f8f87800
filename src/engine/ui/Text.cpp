/*
 * Turns a label into one DrawText call in the element's local units. Draw settles the style, then
 * shrinks the size, then wraps at the size that results, so the two fitting steps must keep this
 * order. The wrapped lines stay in the object between draws.
 */
#include "engine/ui/Text.h"

#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace Engine {

void Text::Draw(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) {
    Color color = DrawColor(alpha);
    if (!context.TextFont || m_Text.empty() || color.a <= 0 || m_FontSize <= 0) return;
    Font& font = *context.TextFont;
    const int anchor = static_cast<int>(m_Alignment);
    // Relies on TextAnchor listing three columns per row, top row first: LowerRight is 8, so
    // column 2 and row 2.
    const int column = anchor % 3, row = anchor / 3;
    TextStyle style;
    style.Size = m_FontSize;
    style.Tint = color;
    style.Align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.Vertical = row == 0   ? TextVerticalAlign::Top
                     : row == 1 ? TextVerticalAlign::Middle
                                : TextVerticalAlign::Bottom;
    style.LineSpacing = m_LineSpacing;
    const Rect& r = frame.Local;
    if (m_ShrinkToFit && font.Height() > 0) {
        float width = TextLayout::Measure(font, m_Text, m_LineSpacing).x * m_FontSize / font.Height();
        if (width > r.width && width > 0) style.Size = m_FontSize * r.width / width;
    }
    std::string_view shown = m_Text;
    if (m_Wrap && font.Height() > 0) {
        // The rectangle's width in the font's own units at the final size: 300 wide with font
        // height 50 and size 60 gives 250. A new size changes this width and so also triggers a
        // new wrap.
        const float width = r.width * font.Height() / style.Size;
        if (width != m_WrappedWidth || m_WrappedFrom != m_Text) {
            TextLayout::Wrap(font, m_Text, width, m_Wrapped);
            m_WrappedFrom = m_Text;
            m_WrappedWidth = width;
        }
        shown = m_Wrapped;
    }
    // Y grows upward, so row 0 lands on the top edge and row 2 on r.y.
    Vec2 origin{r.x + r.width * 0.5f * static_cast<float>(column),
                r.y + r.height * (1 - 0.5f * static_cast<float>(row))};
    context.Draw.DrawText(frame.ToScreen * Mat4::TRS(Vec3(origin), {}, Vec3::One()), font, shown, style,
                          order);
}

}  // namespace Engine
