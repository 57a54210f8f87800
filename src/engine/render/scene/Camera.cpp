/*
 * Puts a camera on its world's render list while it is enabled and turns its fields into the view
 * used for drawing and pointer mapping. Enabling looks up the RenderSystem by world, and the
 * system sets m_System, which disabling and destruction then use to leave the list. Both
 * coordinate mappings build a fresh view per call, so they follow the object at once.
 */
#include "engine/render/scene/Camera.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/render/scene/RenderSystem.h"

namespace Engine {

Camera::~Camera() {
    // RemoveCamera clears m_System, so after a normal OnDisable this does nothing.
    if (m_System) m_System->RemoveCamera(*this);
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find(GetWorld())) system->AddCamera(*this);
}

void Camera::OnDisable() {
    if (m_System) m_System->RemoveCamera(*this);
}

void Camera::AddPass(std::shared_ptr<Material> material) {
    if (material) m_Passes.push_back(std::move(material));
}

void Camera::RemovePass(const Material& material) {
    std::erase_if(m_Passes, [&material](const auto& pass) { return pass.get() == &material; });
}

void Camera::AddPassShader(std::string_view shaderName) {
    // The linear search keeps names unique; a repeated name keeps its earlier place in the pass
    // order.
    if (std::ranges::find(m_PassShaders, shaderName) == m_PassShaders.end())
        m_PassShaders.emplace_back(shaderName);
}

void Camera::RemovePassShader(std::string_view shaderName) {
    std::erase_if(m_PassShaders, [shaderName](const std::string& name) { return name == shaderName; });
}

OrthoCamera Camera::View() const {
    OrthoCamera view;
    view.Position = GetTransform().Position();
    view.OrthographicSize = m_OrthographicSize;
    view.Background = m_BackgroundColor;
    view.ClearBackground = m_ClearBackground;
    return view;
}

Vec2 Camera::ViewSize() const {
    const RenderSystem* system = RenderSystem::Find(GetWorld());
    return system ? system->ViewSize() : RenderSystem::DefaultViewSize;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return View().WorldToScreen(world, ViewSize());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    return View().ScreenToWorld(screen, ViewSize());
}

}  // namespace Engine
