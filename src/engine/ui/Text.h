// A UTF-8 label laid out in its rectangle: size (the height of a line in canvas units), colour, one of
// nine alignments, line spacing, an optional shrink to fit the rectangle's width, and optional wrapping
// into lines as wide as the rectangle. Drawn with the UI's
// font (Droid Sans Fallback, so Chinese renders). A component of UI objects; not a pointer target unless
// authored so.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }

    void Draw(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) override;

    std::string_view TypeName() const override { return "Text"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    std::string m_Text;
    float m_FontSize = 60;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    float m_LineSpacing = 1;
    bool m_ShrinkToFit = false;
    bool m_Wrap = false;

    // The wrapped lines, made again only when the text, its size or the width changes.
    std::string m_Wrapped;
    std::string m_WrappedFrom;
    float m_WrappedWidth = -1;
};

}  // namespace Engine
