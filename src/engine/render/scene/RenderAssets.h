// The pictures, shared materials and font that scene renderers draw with, each loaded once by name:
// PNG textures by asset path ("Assets/GameMain/Sprites/Coin.png"), materials by shader name, one font.
// Owned by the RenderSystem; loads only while a GL context is attached, and frees all before it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

class ShaderLibrary;

class RenderAssets {
public:
    // Raster size of the font every TextRenderer shares; text is scaled from it.
    static constexpr int FontPixelSize = 48;

    // Pictures and the font are found under `root`; a leading "Assets/" of a path is dropped.
    void SetAssetRoot(std::filesystem::path root) { m_Root = std::move(root); }
    const std::filesystem::path& AssetRoot() const { return m_Root; }
    // Loading needs the shaders of a live GL context; none frees everything and stops loading.
    void SetShaders(const ShaderLibrary* shaders);
    bool CanLoad() const { return m_Shaders != nullptr; }

    // The texture of a PNG asset, loaded on first use; none (logged once per path) when it cannot be read.
    std::shared_ptr<const Texture> LoadTexture(std::string_view assetPath);
    // One material per shader name, shared by every renderer that names it; none (logged once) when the
    // shader is missing.
    std::shared_ptr<Material> SharedMaterial(std::string_view shaderName);
    // The game's font; none (logged once) when it cannot be opened.
    Font* DefaultFont();

    // The file of an asset path under the root; none for empty, absolute or ".." paths.
    std::optional<std::filesystem::path> Resolve(std::string_view assetPath) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    void Release();

    std::filesystem::path m_Root;
    const ShaderLibrary* m_Shaders = nullptr;
    ByName<std::shared_ptr<const Texture>> m_Textures;  // none for paths that failed
    ByName<std::shared_ptr<Material>> m_Materials;      // none for shaders that are missing
    std::unique_ptr<Font> m_Font;
    bool m_FontFailed = false;
};

}  // namespace Engine
