// A shader with its own values of the named properties ("_Clip", "_EffectTime", colours, textures).
// Shared by the renderers that draw with it (shared_ptr); it keeps its shader alive.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace Engine {

class Material {
public:
    // Starts from the shader's defaults.
    explicit Material(std::shared_ptr<const Shader> shader);

    const Shader& GetShader() const { return *m_Shader; }

    void SetFloat(int propertyId, float value) {
        MaterialProperties::Set(m_Values.Floats, propertyId, value);
    }
    void SetFloat(std::string_view name, float value);
    // The value set, else the shader's default, else 0.
    float GetFloat(int propertyId) const;
    void SetColor(int propertyId, Color value) {
        MaterialProperties::Set(m_Values.Colors, propertyId, value);
    }
    Color GetColor(int propertyId) const;
    void SetTexture(int propertyId, std::shared_ptr<const Texture> texture);
    bool HasProperty(int propertyId) const { return m_Shader->Location(propertyId) >= 0; }

    // Hands every value to the bound program; samplers without a texture read `fallback`.
    // Needs the GL context and this material's program in use.
    void Apply(const Texture& fallback) const;

private:
    std::shared_ptr<const Shader> m_Shader;
    MaterialProperties m_Values;
};

}  // namespace Engine
