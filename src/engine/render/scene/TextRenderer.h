// Draws a line or block of text in the world (level titles, labels) with the game's font, at a size in
// local units, aligned about its object's origin and tinted by the renderer colour. Owned by its
// SceneObject; the font belongs to the RenderSystem's assets.
#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {

class Font;

class TextRenderer final : public RendererComponent {
public:
    std::string_view TypeName() const override { return "TextRenderer"; }

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view utf8) { m_Text.assign(utf8); }
    // Local units from the font's ascender to its descender.
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    void SetAlignment(TextAlign align, TextVerticalAlign vertical) {
        m_Alignment = align, m_VerticalAlignment = vertical;
    }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }

    void Draw(Painter& painter, const Mat4& world) override;

protected:
    void Prepare(RenderAssets& assets) override;

private:
    friend void RegisterRenderComponents(TypeRegistry&);

    std::string m_Text;
    float m_FontSize = 1;
    TextAlign m_Alignment = TextAlign::Center;
    TextVerticalAlign m_VerticalAlignment = TextVerticalAlign::Middle;
    float m_LineSpacing = 1;
    Font* m_Font = nullptr;  // the assets' font, set by Prepare
};

}  // namespace Engine
