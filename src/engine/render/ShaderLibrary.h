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
    // Reads every "*.json" in `folder`; a bad description is logged and skipped. Returns how many were
    // read. Each of these shaders is compiled when first asked for, so a launch builds only what it draws
    // with; one that does not build is logged then and found as none.
    int LoadFolder(const std::filesystem::path& folder);
    // Reads and compiles one description now; false, with `error` naming the file, the JSON path and the
    // fault. A name loaded again replaces the earlier shader for later lookups.
    bool LoadFile(const std::filesystem::path& file, std::string& error);

    // None when no shader has that name or it does not build. Needs the GL context.
    std::shared_ptr<const Shader> Find(std::string_view name) const;
    // A new material of the named shader; none, with an error logged, when the shader is missing.
    std::shared_ptr<Material> CreateMaterial(std::string_view shaderName) const;

private:
    // A description read, and its shader once built.
    struct Entry {
        std::string Where;  // the description's file name, for errors
        std::string Name, Vertex, Fragment;
        BlendMode Blend = BlendMode::Alpha;
        MaterialProperties Defaults;
        std::shared_ptr<Shader> Built;
        bool Failed = false;
    };
    static bool Read(const std::filesystem::path& file, Entry& entry, std::string& error);
    static bool Build(Entry& entry, std::string& error);

    mutable std::vector<Entry> m_Shaders;  // newest first; built on first lookup
};

}  // namespace Engine
