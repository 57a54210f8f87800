/*
 * Fills shelves from left to right, each as tall as its tallest glyph, and starts the next one
 * past it when a row runs out. Room is not given back.
 */
#include "engine/render/GlyphAtlas.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(int size)
    : m_Texture(Texture::Create(size, size, TextureFormat::Alpha, false)), m_Size(size) {
    m_Texture->Clear();  // the padding between glyphs must read as empty
}

bool GlyphAtlas::Insert(int width, int height, const std::uint8_t* coverage, Rect& placed) {
    // In an atlas of 2048 a glyph 40 wide still fits at x = 2004, since 2004 + 40 + 4 is exactly
    // 2048.
    if (m_ShelfX + width + Padding > m_Size) {
        m_ShelfX = Padding;
        m_ShelfY += m_ShelfHeight + Padding;
        m_ShelfHeight = 0;
    }
    if (width + 2 * Padding > m_Size || m_ShelfY + height + Padding > m_Size) return false;
    placed = {static_cast<float>(m_ShelfX), static_cast<float>(m_ShelfY), static_cast<float>(width),
              static_cast<float>(height)};
    if (width > 0 && height > 0) m_Texture->Update(m_ShelfX, m_ShelfY, width, height, coverage);
    m_ShelfX += width + Padding;
    m_ShelfHeight = std::max(m_ShelfHeight, height);
    return true;
}

}  // namespace Engine
