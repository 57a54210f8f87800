// A typeface at one raster size, made of several font files: each glyph comes from the first file that
// has it (Chinese from the fallback face, Latin and digits from a Latin face). Glyphs are rasterised into
// the font's atlas when first asked for. Owned by the host; needs the GL context.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct Glyph {
    Vec2 Offset;        // the bitmap's top-left from the pen on the baseline, in pixels, y up
    Vec2 Size;          // the bitmap in pixels (zero for blanks)
    Vec2 UvMin, UvMax;  // the bitmap in the atlas, top-left and bottom-right
    float Advance = 0;  // pixels from this pen position to the next
    int Face = -1;      // the file it came from; -1 when no file has it
};

class Font {
public:
    // Opens the files as one font at `pixelSize` (pixels per em); none, with the reason logged, when the
    // first cannot be opened. Later files that cannot be opened are logged and left out.
    static std::unique_ptr<Font> Load(const std::vector<std::string>& files, int pixelSize);
    // The game's font: "DroidSansFallback.ttf" with a Latin face for what it lacks, looked for next to
    // the program, in the asset root and in the build's font folder.
    static std::unique_ptr<Font> LoadDefault(const std::filesystem::path& assetRoot, int pixelSize = 48);
    static std::vector<std::string> DefaultFiles(const std::filesystem::path& assetRoot);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GetGlyph(char32_t codepoint);
    // Extra pixels between two glyphs drawn from the same file.
    float Kerning(const Glyph& left, char32_t leftCode, char32_t rightCode) const;
    bool Provides(char32_t codepoint) const;
    // Pixels from the highest ascender to the lowest descender, and from the top to the baseline.
    float Height() const { return m_Height; }
    float Ascent() const { return m_Ascent; }
    Texture& AtlasTexture() { return m_Atlas.AtlasTexture(); }

private:
    Font(std::vector<TTF_Font*> faces);
    int FaceFor(char32_t codepoint) const;
    Glyph Rasterise(char32_t codepoint);

    std::vector<TTF_Font*> m_Faces;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    GlyphAtlas m_Atlas;
    float m_Height;
    float m_Ascent;
};

}  // namespace Engine
