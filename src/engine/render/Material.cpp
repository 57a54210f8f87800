/*
 * Keeps a private copy of the shader's default values, lets callers override them by property id,
 * and uploads the result in Apply.
 */
#include "engine/render/Material.h"

#include <GLES3/gl3.h>

#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

namespace Engine {

// The defaults are read through m_Shader, which is declared first, because the parameter has
// already been moved from.
Material::Material(std::shared_ptr<const Shader> shader)
    : m_Shader(std::move(shader)), m_Values(m_Shader->Defaults()) {}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(ShaderProperty::Id(name), value);
}

float Material::GetFloat(int propertyId) const {
    const float* value = MaterialProperties::Find(m_Values.Floats, propertyId);
    return value ? *value : 0.0f;
}

Color Material::GetColor(int propertyId) const {
    const Color* value = MaterialProperties::Find(m_Values.Colors, propertyId);
    return value ? *value : Color::White();
}

void Material::SetTexture(int propertyId, std::shared_ptr<const Texture> texture) {
    MaterialProperties::Set(m_Values.Textures, propertyId, std::move(texture));
}

void Material::Apply(const Texture& fallback) const {
    // A negative location means the program has no such uniform, so the value is skipped.
    for (const auto& [id, value] : m_Values.Floats)
        if (int location = m_Shader->Location(id); location >= 0) glUniform1f(location, value);
    for (const auto& [id, c] : m_Values.Colors)
        if (int location = m_Shader->Location(id); location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
    // Goes through the shader's samplers, not the stored textures, so each unit is bound afresh
    // and none keeps a texture from an earlier draw.
    for (const auto& [id, unit] : m_Shader->Samplers()) {
        const auto* texture = MaterialProperties::Find(m_Values.Textures, id);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture && *texture ? (*texture)->Handle() : fallback.Handle());
    }
}

}  // namespace Engine
