#include "engine/ui/UISprites.h"

namespace Engine {

const std::shared_ptr<Texture>& UISprites::Find(std::string_view name) {
    auto found = m_Textures.find(name);
    if (found != m_Textures.end()) return found->second;
    std::filesystem::path file = m_Folder / (std::string(name) + ".png");
    // Texture::Load logs a picture it cannot read; the empty entry keeps that to once.
    return m_Textures.emplace(std::string(name), Texture::Load(file.string())).first->second;
}

}  // namespace Engine
