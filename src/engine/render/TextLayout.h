// Lays UTF-8 text out in lines around a local origin: where each glyph's pen sits, in font pixels.
// Stateless; rasterises missing glyphs through the Font as it goes, and allocates nothing.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };          // where the origin is along each line
enum class TextVerticalAlign { Top, Middle, Bottom };  // where the origin is on the block of lines

struct TextStyle {
    float Size = 1;  // world (local) units from ascender to descender
    Color Tint = Color::White();
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign Vertical = TextVerticalAlign::Middle;
    float LineSpacing = 1;  // lines apart, in multiples of the font's height
};

class TextLayout {
public:
    // Pixels from the first pen position to the end of one line (no '\n' in it).
    static float LineWidth(Font& font, std::string_view line);
    // Width of the widest line and height of all lines, in font pixels.
    static Vec2 Measure(Font& font, std::string_view text, float lineSpacing = 1);
    // The text with line breaks added so that no line is wider than `maxWidth` font pixels: between any
    // two code points (Chinese has no spaces), never before closing punctuation, and a space at a break
    // is dropped. A single code point wider than the width keeps its own line. Written into `out`.
    static void Wrap(Font& font, std::string_view text, float maxWidth, std::string& out);

    // Calls visit(glyph, pen) for each code point, pen in font pixels relative to the origin, y up.
    template <class Visit>
    static void ForEachGlyph(Font& font, std::string_view text, const TextStyle& style, Visit&& visit) {
        float lineHeight = font.Height() * style.LineSpacing;
        float blockHeight = static_cast<float>(LineCount(text)) * lineHeight;
        float top = style.Vertical == TextVerticalAlign::Top      ? 0
                    : style.Vertical == TextVerticalAlign::Middle ? blockHeight / 2
                                                                  : blockHeight;
        Vec2 pen{0, top - font.Ascent()};
        ForEachLine(text, [&](std::string_view line) {
            float width = LineWidth(font, line);
            pen.x = style.Align == TextAlign::Left     ? 0
                    : style.Align == TextAlign::Center ? -width / 2
                                                       : -width;
            WalkLine(font, line, [&](const Glyph& glyph, float x) { visit(glyph, Vec2{pen.x + x, pen.y}); });
            pen.y -= lineHeight;
        });
    }

private:
    static int LineCount(std::string_view text);
    template <class Visit>
    static void ForEachLine(std::string_view text, Visit&& visit) {
        for (size_t lineStart = 0; lineStart <= text.size();) {
            size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
            visit(text.substr(lineStart, lineEnd - lineStart));
            lineStart = lineEnd + 1;
        }
    }
    // Calls step(glyph, x) along one line, x being the pen's distance from the line's start.
    template <class Step>
    static float WalkLine(Font& font, std::string_view line, Step&& step) {
        float x = 0;
        char32_t previous = 0;
        const Glyph* previousGlyph = nullptr;
        for (size_t i = 0; i < line.size();) {
            char32_t code = Utf8::Next(line, i);
            const Glyph& glyph = font.GetGlyph(code);
            if (previousGlyph) x += font.Kerning(*previousGlyph, previous, code);
            step(glyph, x);
            x += glyph.Advance;
            previous = code;
            previousGlyph = &glyph;
        }
        return x;
    }
};

}  // namespace Engine
