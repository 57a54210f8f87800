// Reads UTF-8 text one code point at a time; a broken sequence reads as U+FFFD and never stops the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace Engine::Utf8 {

constexpr char32_t Replacement = 0xFFFD;

// The code point starting at `position`, which moves past it (at least one byte).
inline char32_t Next(std::string_view text, size_t& position) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) return Replacement;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (position >= text.size() || (byte(position) & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (byte(position++) & 0x3F);
    }
    constexpr char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    bool bad = code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
    return bad ? Replacement : code;
}

}  // namespace Engine::Utf8
