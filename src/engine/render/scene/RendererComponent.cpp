/*
 * Lists the component with its World's RenderSystem while enabled and settles which material it
 * draws with. The shared material arrives through Prepare or a setter, and the first float written
 * makes a private copy of it. Floats are also kept in m_Floats, so they can be replayed onto a
 * copy of a later material.
 */
#include "engine/render/scene/RendererComponent.h"

#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/RenderAssets.h"
#include "engine/render/scene/RenderSystem.h"

namespace Engine {

RendererComponent::~RendererComponent() {
    if (m_System) m_System->RemoveRenderer(*this);
}

void RendererComponent::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find(GetWorld())) system->AddRenderer(*this);
}

void RendererComponent::OnDisable() {
    if (m_System) m_System->RemoveRenderer(*this);
}

// Runs again whenever the renderer is listed anew, so what it holds always comes from the assets of now.
void RendererComponent::Prepare(RenderAssets& assets) {
    if (m_MaterialName.empty()) return;
    std::shared_ptr<Material> material = assets.SharedMaterial(m_MaterialName);
    // Applied only when different, because SetSharedMaterial drops the own instance and with it
    // anything changed directly through GetMaterial.
    if (material != m_SharedMaterial) SetSharedMaterial(std::move(material));
}

void RendererComponent::SetMaterialName(std::string shaderName) {
    m_MaterialName = std::move(shaderName);
    // m_Floats stays, so values set earlier reach the material that Prepare fetches for the new
    // name.
    m_SharedMaterial.reset();
    m_OwnMaterial.reset();
    Unprepare();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_SharedMaterial = std::move(material);
    m_OwnMaterial.reset();
    if (!m_Floats.empty()) MakeOwnMaterial();
}

Material* RendererComponent::GetMaterial() {
    if (!m_OwnMaterial) MakeOwnMaterial();
    return m_OwnMaterial.get();
}

void RendererComponent::MakeOwnMaterial() {
    // Without a shared material no copy is made; the floats wait in m_Floats until
    // SetSharedMaterial calls this again.
    if (!m_SharedMaterial) return;
    m_OwnMaterial = std::make_shared<Material>(*m_SharedMaterial);
    for (const auto& [id, value] : m_Floats) m_OwnMaterial->SetFloat(id, value);
}

void RendererComponent::SetMaterialFloat(std::string_view name, float value) {
    SetMaterialFloat(ShaderProperty::Id(name), value);
}

void RendererComponent::SetMaterialFloat(int propertyId, float value) {
    // Stored before the copy is attempted, so the value survives even when there is no material to
    // write to.
    MaterialProperties::Set(m_Floats, propertyId, value);
    if (!m_OwnMaterial) MakeOwnMaterial();
    if (m_OwnMaterial) m_OwnMaterial->SetFloat(propertyId, value);
}

float RendererComponent::GetMaterialFloat(std::string_view name) const {
    return GetMaterialFloat(ShaderProperty::Id(name));
}

float RendererComponent::GetMaterialFloat(int propertyId) const {
    if (const float* value = MaterialProperties::Find(m_Floats, propertyId)) return *value;
    const Material* material = DrawMaterial();
    return material ? material->GetFloat(propertyId) : 0.0f;
}

}  // namespace Engine
