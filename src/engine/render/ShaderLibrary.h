// Every shader the game knows, by name ("Sprite", "Custom/Dissolve"), each loaded from a JSON description
// beside its GLSL files (assets/GameMain/Shaders). Owned by the host; needs the GL context while loading.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {

class ShaderLibrary {
public:
    // Loads every "*.json" in `folder`; a bad one is logged and skipped. Returns how many loaded.
    int LoadFolder(const std::filesystem::path& folder);
    // Loads one description; false, with `error` naming the file, the JSON path and the fault.
    // A name loaded again replaces the earlier shader for later lookups.
    bool LoadFile(const std::filesystem::path& file, std::string& error);

    // None when no shader has that name.
    std::shared_ptr<const Shader> Find(std::string_view name) const;
    // A new material of the named shader; none, with an error logged, when the shader is missing.
    std::shared_ptr<Material> CreateMaterial(std::string_view shaderName) const;

private:
    std::vector<std::shared_ptr<Shader>> m_Shaders;
};

}  // namespace Engine
