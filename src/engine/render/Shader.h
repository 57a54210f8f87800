// A linked GPU program with its blend mode, the uniform location of each property it reads, and the
// property defaults its materials start from. Owned by the ShaderLibrary (shared with its materials).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MaterialProperties.h"

namespace Engine {

enum class BlendMode {
    Alpha,     // premultiplied colour over what is there
    Additive,  // adds light
    Opaque,    // replaces what is there (full-screen copies)
};

class Shader {
public:
    // Texture units: the batch's textures first, then the samplers the material names.
    static constexpr int BatchTextureUnits = 4;

    // Compiles and links; none, with `error` saying which stage failed and why, when it cannot.
    static std::unique_ptr<Shader> Compile(std::string name, const std::string& vertexSource,
                                           const std::string& fragmentSource, std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return m_Name; }
    unsigned Program() const { return m_Program; }
    BlendMode Blend() const { return m_Blend; }
    void SetBlend(BlendMode blend) { m_Blend = blend; }
    MaterialProperties& Defaults() { return m_Defaults; }
    const MaterialProperties& Defaults() const { return m_Defaults; }

    // Where the program reads this property, or -1 when it does not.
    int Location(int propertyId) const;
    // The material samplers of this program and the texture unit each is bound to.
    const std::vector<std::pair<int, int>>& Samplers() const { return m_Samplers; }

private:
    Shader(std::string name, unsigned program);
    void ReadUniforms();

    std::string m_Name;
    unsigned m_Program;
    BlendMode m_Blend = BlendMode::Alpha;
    MaterialProperties m_Defaults;
    std::vector<std::pair<int, int>> m_Locations;  // property id, location
    std::vector<std::pair<int, int>> m_Samplers;   // property id, texture unit
};

}  // namespace Engine
