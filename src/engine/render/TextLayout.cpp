#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

float TextLayout::LineWidth(Font& font, std::string_view line) {
    return WalkLine(font, line, [](const Glyph&, float) {});
}

int TextLayout::LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Vec2 TextLayout::Measure(Font& font, std::string_view text, float lineSpacing) {
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) { widest = std::max(widest, LineWidth(font, line)); });
    return {widest, static_cast<float>(LineCount(text)) * font.Height() * lineSpacing};
}

}  // namespace Engine
