/*
 * Keeps an image's shader values on the CPU and turns them into a material when it is drawn. The
 * setters only record floats and tables; Resolve copies the shader's shared material, writes the
 * floats and uploads tables that have no texture yet. Clearing a table's Uploaded pointer is the
 * signal for a new upload.
 */
#include "engine/ui/UIMaterial.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/RenderAssets.h"

namespace Engine {

void UIMaterial::SetFloat(int propertyId, float value) {
    MaterialProperties::Set(m_Floats, propertyId, value);
}

float UIMaterial::GetFloat(int propertyId) const {
    const float* value = MaterialProperties::Find(m_Floats, propertyId);
    return value ? *value : 0.0f;
}

void UIMaterial::SetTable(int propertyId, Image table) {
    auto found =
        std::find_if(m_Tables.begin(), m_Tables.end(), [&](const Table& t) { return t.Id == propertyId; });
    if (found == m_Tables.end()) {
        // Adding a table may move the others, so a pointer from GetTable must not be kept across
        // SetTable.
        m_Tables.push_back({propertyId, std::move(table), nullptr});
        return;
    }
    found->Pixels = std::move(table);
    found->Uploaded.reset();
}

const Image* UIMaterial::GetTable(int propertyId) const {
    auto found =
        std::find_if(m_Tables.begin(), m_Tables.end(), [&](const Table& t) { return t.Id == propertyId; });
    return found != m_Tables.end() ? &found->Pixels : nullptr;
}

// The returned material belongs to this object and lasts until a later call replaces it.
const Material* UIMaterial::Resolve(RenderAssets* assets) {
    if (m_ShaderName.empty() || !assets || !assets->CanLoad()) return nullptr;
    // Assets of another context (or made again) own other textures: nothing from the old ones is kept.
    if (m_MaterialFrom != assets || !m_Material) {
        std::shared_ptr<Material> shared = assets->SharedMaterial(m_ShaderName);
        if (!shared) return nullptr;
        // A private copy, so this image's values do not reach others drawing with the same shader.
        m_Material = std::make_shared<Material>(*shared);
        m_MaterialFrom = assets;
        for (Table& table : m_Tables) table.Uploaded.reset();
    }
    // Floats are written on every call, while a table is sent only when it has no texture.
    for (const auto& [id, value] : m_Floats) m_Material->SetFloat(id, value);
    for (Table& table : m_Tables) {
        if (table.Uploaded || table.Pixels.Width <= 0 || table.Pixels.Height <= 0) continue;
        table.Uploaded = Texture::Create(table.Pixels.Width, table.Pixels.Height, TextureFormat::Rgba, false);
        table.Uploaded->Update(0, 0, table.Pixels.Width, table.Pixels.Height, table.Pixels.Pixels.data());
        m_Material->SetTexture(table.Id, table.Uploaded);
    }
    return m_Material.get();
}

}  // namespace Engine
