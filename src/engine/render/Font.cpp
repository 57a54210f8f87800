/*
 * Finds and opens the font files, then turns codepoints into atlas glyphs on demand. The order of
 * the files is the order of preference: FaceFor takes the first face that has a codepoint, and the
 * first face also sets the line height and ascent. GetGlyph answers from its cache or calls
 * Rasterise, which renders through SDL_ttf, trims the bitmap to its ink with ReadCoverage and
 * places it in the atlas. Load starts the font library and the destructor stops it, so faces live
 * exactly as long as the Font.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/Log.h"

namespace Engine {
namespace {

constexpr int AtlasSize = 2048;

// The coverage of a rendered glyph, cut to the texels it actually covers.
struct Coverage {
    // Left and Top count from the surface's top-left corner; Width stays 0 when nothing is
    // covered.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Texels;
};

Coverage ReadCoverage(SDL_Surface* surface) {
    // The blended glyph is 32-bit with its coverage in the alpha channel; read it straight from the bits.
    const Uint32 mask = surface->format->Amask;
    const Uint8 shift = surface->format->Ashift;
    auto alphaAt = [surface, mask, shift](int x, int y) {
        // The pitch is in bytes and may exceed the width times 4, so rows are stepped by it and
        // not by the width.
        const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch + x * 4);
        return static_cast<Uint8>((pixel & mask) >> shift);
    };
    SDL_LockSurface(surface);
    // The box starts inside out, so the first covered texel sets all four edges. If x1 is still -1
    // after the scan, the glyph is blank.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Coverage c;
    if (x1 >= 0) {
        c = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}};
        c.Texels.reserve(static_cast<size_t>(c.Width * c.Height));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) c.Texels.push_back(alphaAt(x, y));
    }
    SDL_UnlockSurface(surface);
    return c;
}

// Earlier folders win and the system path comes last; an empty string means the file is nowhere.
// Passing an error code keeps an unreadable folder from throwing.
std::string FindFile(const std::vector<std::filesystem::path>& folders, const char* name,
                     const char* systemPath) {
    std::error_code error;
    for (const auto& folder : folders)
        if (std::filesystem::is_regular_file(folder / name, error)) return (folder / name).string();
    return std::filesystem::is_regular_file(systemPath, error) ? systemPath : "";
}

}  // namespace

std::vector<std::string> Font::DefaultFiles(const std::filesystem::path& assetRoot) {
    std::vector<std::filesystem::path> folders;
    if (char* base = SDL_GetBasePath()) {
        folders.emplace_back(base);
        folders.emplace_back(std::filesystem::path(base) / "fonts");
        // SDL hands over ownership of the path string, and both folders above already hold copies.
        SDL_free(base);
    }
    folders.push_back(assetRoot);
    folders.push_back(assetRoot / "GameMain" / "Fonts");
    folders.emplace_back(PINFALL_BUILD_FONT_DIR);
    std::vector<std::string> files;
    std::string fallback = FindFile(folders, "DroidSansFallback.ttf",
                                    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    // Without the fallback face the list stays empty, even if a Latin face exists, and LoadDefault
    // treats that as failure.
    if (fallback.empty()) return files;
    files.push_back(fallback);
    // The fallback face has no Latin letters or digits ("第1关" needs the 1).
    std::string latin =
        FindFile(folders, "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (latin.empty())
        Log::Warning("Font: no Latin face (DejaVuSans.ttf) found; letters and digits will show as boxes");
    else
        files.push_back(latin);
    return files;
}

std::unique_ptr<Font> Font::LoadDefault(const std::filesystem::path& assetRoot, int pixelSize) {
    std::vector<std::string> files = DefaultFiles(assetRoot);
    if (files.empty()) {
        Log::Error("Font: cannot find DroidSansFallback.ttf next to the program, under '{0}' or in '{1}'",
                   assetRoot.string(), PINFALL_BUILD_FONT_DIR);
        return nullptr;
    }
    for (const std::string& file : files) Log::Debug("Font: drawing with '{0}'", file);
    return Load(files, pixelSize);
}

std::unique_ptr<Font> Font::Load(const std::vector<std::string>& files, int pixelSize) {
    if (files.empty()) {
        Log::Error("Font: no font files given");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Log::Error("Font: cannot start the font library: {0}", TTF_GetError());
        return nullptr;
    }
    std::vector<TTF_Font*> faces;
    // Stops at once if the first file fails, so a later file never takes its place as the main
    // face and TTF_GetError still describes that failure below.
    for (const std::string& file : files) {
        if (TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize))
            faces.push_back(face);
        else if (faces.empty())
            break;
        else
            Log::Warning("Font: cannot open '{0}': {1}", file, TTF_GetError());
    }
    if (faces.empty()) {
        Log::Error("Font: cannot open '{0}': {1}", files.front(), TTF_GetError());
        // Balances the TTF_Init above, since no Font exists whose destructor would do it.
        TTF_Quit();
        return nullptr;
    }
    // From here the Font owns the faces and the matching TTF_Quit. The constructor is private, so
    // std::make_unique could not call it.
    return std::unique_ptr<Font>(new Font(std::move(faces)));
}

// Needs at least one face. The metrics read m_Faces, not the moved-from parameter, and so rely on
// m_Faces being declared before them.
Font::Font(std::vector<TTF_Font*> faces)
    : m_Faces(std::move(faces)),
      m_Atlas(AtlasSize),
      m_Height(static_cast<float>(TTF_FontHeight(m_Faces.front()))),
      m_Ascent(static_cast<float>(TTF_FontAscent(m_Faces.front()))) {}

Font::~Font() {
    // Faces must be closed while the font library is still running.
    for (TTF_Font* face : m_Faces) TTF_CloseFont(face);
    TTF_Quit();
}

int Font::FaceFor(char32_t codepoint) const {
    for (size_t i = 0; i < m_Faces.size(); ++i)
        if (TTF_GlyphIsProvided32(m_Faces[i], codepoint)) return static_cast<int>(i);
    return -1;
}

bool Font::Provides(char32_t codepoint) const {
    return FaceFor(codepoint) >= 0;
}

// Blank and failed glyphs are cached too, so their warnings are logged once per codepoint. The
// reference stays good while the Font lives, because std::unordered_map does not move its elements
// when it grows.
const Glyph& Font::GetGlyph(char32_t codepoint) {
    auto found = m_Glyphs.find(codepoint);
    if (found != m_Glyphs.end()) return found->second;
    return m_Glyphs.emplace(codepoint, Rasterise(codepoint)).first->second;
}

float Font::Kerning(const Glyph& left, char32_t leftCode, char32_t rightCode) const {
    // The first test also covers two missing glyphs: both faces would be -1 and compare equal, and
    // -1 must not index m_Faces.
    if (left.Face < 0 || FaceFor(rightCode) != left.Face) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(m_Faces[static_cast<size_t>(left.Face)], leftCode, rightCode));
}

Glyph Font::Rasterise(char32_t codepoint) {
    Glyph glyph;
    glyph.Face = FaceFor(codepoint);
    if (glyph.Face < 0) Log::Warning("Font: no glyph for U+{0:04X}", static_cast<std::uint32_t>(codepoint));
    // A codepoint no face has is drawn with the first face, which supplies its missing-glyph box,
    // while Face stays -1.
    TTF_Font* face = m_Faces[static_cast<size_t>(std::max(glyph.Face, 0))];
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    // Set before the returns below, so a space, or a glyph that could not be drawn, still moves
    // the pen on.
    glyph.Advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;
    Coverage coverage = ReadCoverage(surface);
    SDL_FreeSurface(surface);
    Rect placed;
    if (coverage.Width == 0) return glyph;
    if (!m_Atlas.Insert(coverage.Width, coverage.Height, coverage.Texels.data(), placed)) {
        Log::Warning("Font: glyph atlas full, U+{0:04X} is not drawn", static_cast<std::uint32_t>(codepoint));
        return glyph;
    }
    // The rendered surface starts at the pen (or at the ink, when the ink reaches left of the pen) and
    // its top row is the face's ascent above the baseline.
    float penX = static_cast<float>(std::max(0, -minX));
    // With minX = -3 the surface begins 3 pixels left of the pen, so ink at Left 0 gets offset -3;
    // with minX = 2, ink at Left 2 keeps offset 2. Vertically, an ascent of 45 and a Top of 10 put
    // the bitmap's top 35 above the baseline.
    glyph.Offset = {static_cast<float>(coverage.Left) - penX,
                    static_cast<float>(TTF_FontAscent(face) - coverage.Top)};
    glyph.Size = {static_cast<float>(coverage.Width), static_cast<float>(coverage.Height)};
    float size = static_cast<float>(m_Atlas.Size());
    // Texels become fractions of the atlas: a glyph 20 wide placed at x = 4 spans 4/2048 to
    // 24/2048.
    glyph.UvMin = {placed.x / size, placed.y / size};
    glyph.UvMax = {(placed.x + placed.width) / size, (placed.y + placed.height) / size};
    return glyph;
}

}  // namespace Engine
