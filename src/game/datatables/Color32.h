// A colour of four bytes, the compact form of a table's colour cells (ParseColor32, ReadColor32).
// A plain value; the engine's float Color serves everywhere else.
#pragma once

#include <cstdint>

namespace GameMain {

struct Color32 {
    std::uint8_t r = 255;  // red, 0 to 255
    std::uint8_t g = 255;  // green
    std::uint8_t b = 255;  // blue
    std::uint8_t a = 255;  // alpha, 255 opaque
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace GameMain
