/*
 * Measures text and breaks it into lines. Wrap measures with LineWidth, which uses the same walk
 * over advances and kerning as ForEachGlyph, so wrapped lines are laid out at the widths measured
 * here.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

float TextLayout::LineWidth(Font& font, std::string_view line) {
    return WalkLine(font, line, [](const Glyph&, float) {});
}

int TextLayout::LineCount(std::string_view text) {
    // Empty text is one line and a trailing '\n' adds an empty one, matching ForEachLine.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Vec2 TextLayout::Measure(Font& font, std::string_view text, float lineSpacing) {
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) { widest = std::max(widest, LineWidth(font, line)); });
    return {widest, static_cast<float>(LineCount(text)) * font.Height() * lineSpacing};
}

namespace {
// Punctuation that must not open a line.
bool ClosesText(char32_t c) {
    constexpr std::u32string_view closing = U"，。！？、；：」』）》〉.,!?;:)";
    return closing.find(c) != std::u32string_view::npos;
}
}  // namespace

void TextLayout::Wrap(Font& font, std::string_view text, float maxWidth, std::string& out) {
    // The text must not be a view into out, which is emptied before it is read.
    out.clear();
    ForEachLine(text, [&](std::string_view line) {
        // The first line is known by its pointer, since out is still empty at the second when the
        // text opens with '\n'.
        if (!out.empty() || line.data() != text.data()) out += '\n';
        size_t lineStart = out.size();
        for (size_t position = 0; position < line.size();) {
            const size_t start = position;
            const char32_t code = Utf8::Next(line, position);
            const std::string_view piece = line.substr(start, position - start);
            const bool lineEmpty = out.size() == lineStart;
            if (code == U' ' && lineEmpty) continue;
            const std::string_view current(out.data() + lineStart, out.size() - lineStart);
            // Kerning depends on neighbours, so the whole line is measured again. At 10 pixels per
            // character and a width of 30, "ab cd" breaks before c into "ab" and "cd".
            if (!lineEmpty && !ClosesText(code) &&
                LineWidth(font, std::string(current).append(piece)) > maxWidth) {
                while (out.size() > lineStart && out.back() == ' ') out.pop_back();
                out += '\n';
                lineStart = out.size();
                if (code == U' ') continue;
            }
            out += piece;
        }
    });
}

}  // namespace Engine
