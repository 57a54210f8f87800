// The pictures UI images name ("UI/UISprites/Button" is "<asset folder>/UI/UISprites/Button.png"), loaded
// on first draw and kept. Owned by the UISystem; needs the GL context when a picture is first drawn.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

class UISprites {
public:
    void SetFolder(std::filesystem::path folder) { m_Folder = std::move(folder); }
    // None when the picture cannot be read; that is logged once per name.
    const std::shared_ptr<Texture>& Find(std::string_view name);

private:
    std::filesystem::path m_Folder;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Textures;
};

}  // namespace Engine
