// One texture that the glyphs of a font are packed into as they are first drawn, shelf by shelf.
// Owned by its Font; needs the GL context.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size);

    // Copies a coverage bitmap (one byte a texel, `width` bytes a row) into free room; false when full.
    bool Insert(int width, int height, const std::uint8_t* coverage, Rect& placed);
    Texture& AtlasTexture() { return *m_Texture; }
    int Size() const { return m_Size; }

private:
    // Room around each glyph, so smaller mipmap levels do not blend neighbours into it.
    static constexpr int Padding = 4;

    std::shared_ptr<Texture> m_Texture;
    int m_Size;
    int m_ShelfX = Padding;
    int m_ShelfY = Padding;
    int m_ShelfHeight = 0;
};

}  // namespace Engine
