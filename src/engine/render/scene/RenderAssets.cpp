/*
 * Loads textures, materials and the font on first request and keeps them by name, failures
 * included, so a bad name costs one attempt. Everything cached depends on the current shader
 * library: changing or removing it empties the caches, and without one the loaders return null.
 */
#include "engine/render/scene/RenderAssets.h"

#include "engine/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine {

void RenderAssets::SetShaders(const ShaderLibrary* shaders) {
    // Setting the same library again must not drop what renderers already share.
    if (shaders == m_Shaders) return;
    Release();
    m_Shaders = shaders;
}

void RenderAssets::Release() {
    m_Textures.clear();
    m_Materials.clear();
    m_Font.reset();
    // Lets the font be tried again with the next library.
    m_FontFailed = false;
}

namespace {

// "Assets/GameMain/x.png" and "GameMain/x.png" name the same file.
std::string_view UnderRoot(std::string_view assetPath) {
    // Dropping the prefix gives both spellings one cache key, so the picture is loaded once.
    constexpr std::string_view prefix = "Assets/";
    return assetPath.starts_with(prefix) ? assetPath.substr(prefix.size()) : assetPath;
}

}  // namespace

std::optional<std::filesystem::path> RenderAssets::Resolve(std::string_view assetPath) const {
    assetPath = UnderRoot(assetPath);
    std::filesystem::path relative(assetPath);
    if (assetPath.empty() || relative.is_absolute()) return std::nullopt;
    // Any ".." part is refused, even in "a/../b.png", which would end up inside the root.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return m_Root / relative;
}

std::shared_ptr<const Texture> RenderAssets::LoadTexture(std::string_view assetPath) {
    if (!m_Shaders) return nullptr;
    std::string_view key = UnderRoot(assetPath);
    if (auto found = m_Textures.find(key); found != m_Textures.end()) return found->second;
    std::shared_ptr<const Texture> texture;
    if (std::optional<std::filesystem::path> file = Resolve(key))
        texture = Texture::Load(file->string());
    else
        Log::Error("Sprite path '{0}' is not inside the asset folder", assetPath);
    // A null texture is stored too, which stops a failed path from being read and logged on every
    // request.
    m_Textures.emplace(std::string(key), texture);
    return texture;
}

std::shared_ptr<Material> RenderAssets::SharedMaterial(std::string_view shaderName) {
    if (!m_Shaders) return nullptr;
    if (auto found = m_Materials.find(shaderName); found != m_Materials.end()) return found->second;
    std::shared_ptr<Material> material = m_Shaders->CreateMaterial(shaderName);
    m_Materials.emplace(std::string(shaderName), material);
    return material;
}

Font* RenderAssets::DefaultFont() {
    if (!m_Shaders || m_FontFailed) return nullptr;
    if (!m_Font) {
        m_Font = Font::LoadDefault(m_Root, FontPixelSize);
        m_FontFailed = !m_Font;
    }
    return m_Font.get();
}

}  // namespace Engine
