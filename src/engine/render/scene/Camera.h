// An orthographic camera on a scene object: what part of the world it shows (centred on the object),
// its background, which layers it sees, the order among cameras, and the full-screen passes it is drawn
// through (it draws into a texture first, then each pass copies that on through its material). Also
// maps between world units and view pixels for pointer input. Owned by its SceneObject; listed by the
// RenderSystem while active and enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/OrthoCamera.h"

namespace Engine {

class RenderSystem;
class TypeRegistry;

class Camera final : public Component {
public:
    ~Camera() override;
    std::string_view TypeName() const override { return "Camera"; }

    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }
    Color Background() const { return m_BackgroundColor; }
    void SetBackground(Color color) { m_BackgroundColor = color; }
    bool ClearBackground() const { return m_ClearBackground; }
    void SetClearBackground(bool clear) { m_ClearBackground = clear; }
    // Cameras draw from the lowest depth up; equal depths in the order they were enabled.
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    // Bit n set: renderers on physics layer n are drawn.
    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    bool Sees(int layer) const { return (m_CullingMask >> (layer & 31)) & 1u; }

    // The passes drawn through: first the authored ones (shared materials of these shaders, once drawing
    // is possible), then those added here, in order; the last one writes the view. A pass material gets
    // the picture so far as "_MainTex" and blends over the view as its shader says.
    const std::vector<std::string>& PassShaders() const { return m_PassShaders; }
    void SetPassShaders(std::vector<std::string> shaderNames) { m_PassShaders = std::move(shaderNames); }
    const std::vector<std::shared_ptr<Material>>& Passes() const { return m_Passes; }
    void AddPass(std::shared_ptr<Material> material);
    void RemovePass(const Material& material);
    bool HasPasses() const { return !m_Passes.empty() || !m_PassShaders.empty(); }
    // Adds or removes an authored pass by shader name (a shader listed once at most).
    void AddPassShader(std::string_view shaderName);
    void RemovePassShader(std::string_view shaderName);

    // Renderers on the layers of `mask` are left out of the picture and drawn instead, additively over
    // clear, into a side texture `scale` times the view's size; every pass gets it as `textureProperty`.
    // Without passes those layers are not drawn at all. A mask of 0 ends it.
    struct LayerBuffer {
        std::uint32_t Mask = 0;
        float Scale = 1;
        int TextureProperty = -1;
    };
    const LayerBuffer& GetLayerBuffer() const { return m_LayerBuffer; }
    void SetLayerBuffer(LayerBuffer buffer) { m_LayerBuffer = buffer; }

    // This camera as the renderer takes it, centred on the object.
    OrthoCamera View() const;
    // Between world units (z = 0) and view pixels (origin lower-left, as pointer events give them).
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The view size in pixels the mapping uses: the RenderSystem's, or the authored 540 x 960.
    Vec2 ViewSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend void RegisterRenderComponents(TypeRegistry&);

    float m_OrthographicSize = 5;
    Color m_BackgroundColor{0.53f, 0.81f, 0.92f, 1};
    bool m_ClearBackground = true;
    float m_Depth = 0;
    std::uint32_t m_CullingMask = 0xFFFFFFFFu;
    std::vector<std::string> m_PassShaders;  // authored: shader names of the passes, in order
    std::vector<std::shared_ptr<Material>> m_Passes;
    LayerBuffer m_LayerBuffer;
    RenderSystem* m_System = nullptr;  // set while listed
};

}  // namespace Engine
