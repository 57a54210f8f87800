// The one vertex every batched sprite, shape and glyph is made of, and how its fragment is coloured.
// Plain data written by the Painter into a DrawList and streamed to the GPU as it stands.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace Engine {

enum class VertexKind : std::uint8_t {
    Shape,     // a rounded box measured by its signed distance: Local against Shape
    Plain,     // the vertex colour alone (polygons, their feathered rim fading to clear)
    Textured,  // the texture in slot Slot at Local, times the vertex colour
};

struct Vertex {
    Vec2 Position;           // world units
    Vec2 Local;              // Shape: position in the box's frame; Textured: texture coordinate
    std::uint32_t Rgba = 0;  // colour, straight alpha, bytes r, g, b, a in memory order
    Vec4 Shape;              // half width, half height, corner radius, outline width (0 fills)
    float Softness = 0;      // width of the edge's fade, in the box's units (0: antialiased only)
    VertexKind Kind = VertexKind::Shape;
    std::uint8_t Slot = 0;  // which of the batch's textures; set when the batch is made
    std::uint8_t Padding[2] = {0, 0};
};

inline std::uint32_t PackRgba(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace Engine
