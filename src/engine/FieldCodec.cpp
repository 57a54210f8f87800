/*
 * Reads a colour field from JSON, either as hex text or as an array of three or four numbers; bad
 * input ends in the context's Fail, which throws.
 */
#include "engine/FieldCodec.h"

#include <cctype>

namespace Engine {

namespace {

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the seven-character form gives an opaque colour.
    float parts[4] = {1, 1, 1, 1};
    // Each step takes one digit pair: i = 2 reads characters 3 and 4 into parts[1], so "80" there
    // gives 128 / 255, about 0.502.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (char ch : text.substr(i + 1, 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
            value = value * 16 +
                    (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10);
        }
        parts[i / 2] = static_cast<float>(value) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& out, const FieldContext& ctx) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), out))
            ctx.Fail("expected a colour like \"#RRGGBB\", got " + j.dump());
        return;
    }
    float v[4] = {1, 1, 1, 1};
    Detail::ReadFloats(j, ctx, v, 3, 4);
    out = {v[0], v[1], v[2], v[3]};
}

}  // namespace Engine
