// Base of every component drawn in the world: sorting order, depth (the drawn z), a visible flag, a tint
// with alpha and an optional shared material whose floats it can change for itself alone. Owned by its
// SceneObject; while active and enabled it is listed by the RenderSystem of its World, which calls Draw.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"

namespace Engine {

class Painter;
class RenderAssets;
class RenderSystem;
class TypeRegistry;

class RendererComponent : public Component {
public:
    ~RendererComponent() override;
    std::string_view TypeName() const override { return "Renderer"; }

    // Higher draws later, on top; equal orders draw far (larger z) first.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // An invisible renderer keeps updating but is not drawn.
    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    // Whether the RenderSystem draws it this frame.
    bool ShouldDraw() const { return m_Visible && IsActiveAndEnabled(); }

    // The tint multiplied into everything this renderer draws; alpha is its a.
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    // The material shared with other renderers (none draws with the renderer's default). Setting it drops
    // this renderer's own instance; the floats set on this renderer carry over to the new material.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_SharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The shader an authored renderer takes its shared material from ("Custom/Dissolve"), once drawing
    // is possible; empty for none.
    const std::string& MaterialName() const { return m_MaterialName; }
    void SetMaterialName(std::string shaderName);
    // This renderer's own copy of the shared material, made on first use; none without a material.
    Material* GetMaterial();
    // What Draw uses: the own instance if there is one, else the shared material, else none.
    const Material* DrawMaterial() const {
        return m_OwnMaterial ? m_OwnMaterial.get() : m_SharedMaterial.get();
    }

    // Material floats ("_Clip", "_EffectTime") of this renderer alone: the first write gives it its own
    // copy of the shared material, so the others keep theirs. The values are kept even while there is no
    // material (headless, or before it loads) and reach it when it comes. Reads give the value set, else
    // the material's, else 0.
    void SetMaterialFloat(std::string_view name, float value);
    void SetMaterialFloat(int propertyId, float value);
    float GetMaterialFloat(std::string_view name) const;
    float GetMaterialFloat(int propertyId) const;

    // Submits this renderer's geometry; `world` is its object's drawn local-to-world matrix (the
    // transform, or the interpolated pose of a moving body). Called only while ShouldDraw().
    virtual void Draw(Painter& painter, const Mat4& world) = 0;

protected:
    RendererComponent() = default;

    // Loads what the renderer draws with (pictures, font, material) from `assets`; called by the
    // RenderSystem before the first Draw after each time it is listed, and after Unprepare. Nothing
    // loaded may be kept from an earlier call. Overrides call the base.
    virtual void Prepare(RenderAssets& assets);
    // Asks for Prepare again before the next Draw (an authored name changed).
    void Unprepare() { m_Prepared = false; }

    // The order to submit with, its depth read from the drawn matrix.
    DrawOrder OrderAt(const Mat4& world) const { return {m_SortingOrder, world.m[14]}; }
    // `color` times this renderer's tint.
    Color Tinted(Color color) const {
        return {color.r * m_Color.r, color.g * m_Color.g, color.b * m_Color.b, color.a * m_Color.a};
    }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderSystem;
    friend void RegisterRenderComponents(TypeRegistry&);

    void MakeOwnMaterial();

    int m_SortingOrder = 0;
    bool m_Visible = true;
    Color m_Color = Color::White();
    std::string m_MaterialName;
    std::shared_ptr<Material> m_SharedMaterial;
    std::shared_ptr<Material> m_OwnMaterial;
    std::vector<MaterialProperties::Entry<float>> m_Floats;  // set on this renderer, by property id
    RenderSystem* m_System = nullptr;                        // set while listed
    int m_ListIndex = -1;                                    // slot in the system's list
    bool m_Prepared = false;
};

}  // namespace Engine
