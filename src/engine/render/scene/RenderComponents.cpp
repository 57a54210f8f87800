/*
 * Describes the drawing components to the type registry, pairing scene-file names with pointers to
 * the members they fill. The enum tables give the text for each enumerator, and the renderer types
 * inherit the shared "Renderer" fields by that name. Most of the members are private, so the
 * component classes befriend the registration function.
 */
#include "engine/render/scene/RenderComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/ParticleRenderer.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextRenderer.h"

namespace Engine {

// These specialisations must stand before any use that would instantiate the template for the same
// enum, so they come ahead of the registration function.
template <>
struct EnumNames<ShapeKind> {
    // An enumerator added to ShapeKind needs its own pair here to have a scene-file name.
    static constexpr std::pair<std::string_view, ShapeKind> Values[] = {
        {"Rect", ShapeKind::Rect},
        {"RoundedRect", ShapeKind::RoundedRect},
        {"Circle", ShapeKind::Circle},
        {"Capsule", ShapeKind::Capsule},
        {"Polygon", ShapeKind::Polygon}};
};

template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> Values[] = {
        {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
};

template <>
struct EnumNames<TextVerticalAlign> {
    static constexpr std::pair<std::string_view, TextVerticalAlign> Values[] = {
        {"Top", TextVerticalAlign::Top},
        {"Middle", TextVerticalAlign::Middle},
        {"Bottom", TextVerticalAlign::Bottom}};
};

// One declarative list: each type with the scene-file names of its fields.
void RegisterRenderComponents(TypeRegistry& types) {
    using C = Camera;
    // The scene field "m_Passes" fills m_PassShaders, the shader names, and not the member called
    // m_Passes, which holds materials added by code.
    types.Register<Camera>("Camera")
        .Field("m_OrthographicSize", &C::m_OrthographicSize)
        .Field("m_BackgroundColor", &C::m_BackgroundColor)
        .Field("m_ClearBackground", &C::m_ClearBackground)
        .Field("m_Depth", &C::m_Depth)
        .Field("m_CullingMask", &C::m_CullingMask)
        .Field("m_Passes", &C::m_PassShaders);

    using R = RendererComponent;
    // "m_Material" likewise fills a name, m_MaterialName. Renaming this entry means changing each
    // Inherit call below.
    types.Register<RendererComponent>("Renderer")
        .Field("m_SortingOrder", &R::m_SortingOrder)
        .Field("m_Visible", &R::m_Visible)
        .Field("m_Color", &R::m_Color)
        .Field("m_Material", &R::m_MaterialName);

    types.Register<SpriteRenderer>("SpriteRenderer")
        .Inherit("Renderer")
        .Field("m_Sprite", &SpriteRenderer::m_Sprite)
        .Field("m_PixelsPerUnit", &SpriteRenderer::m_PixelsPerUnit)
        .Field("m_Pivot", &SpriteRenderer::m_Pivot)
        .Field("m_FlipX", &SpriteRenderer::m_FlipX)
        .Field("m_FlipY", &SpriteRenderer::m_FlipY);

    using S = ShapeRenderer;
    types.Register<ShapeRenderer>("ShapeRenderer")
        .Inherit("Renderer")
        .Field("m_Shape", &S::m_Shape)
        .Field("m_Size", &S::m_Size)
        .Field("m_Radius", &S::m_Radius)
        .Field("m_Offset", &S::m_Offset)
        .Field("m_Points", &S::m_Points)
        .Field("m_FillColor", &S::m_FillColor)
        .Field("m_OutlineColor", &S::m_OutlineColor)
        .Field("m_OutlineWidth", &S::m_OutlineWidth)
        .Field("m_Softness", &S::m_Softness);

    using T = TextRenderer;
    types.Register<TextRenderer>("TextRenderer")
        .Inherit("Renderer")
        .Field("m_Text", &T::m_Text)
        .Field("m_FontSize", &T::m_FontSize)
        .Field("m_Alignment", &T::m_Alignment)
        .Field("m_VerticalAlignment", &T::m_VerticalAlignment)
        .Field("m_LineSpacing", &T::m_LineSpacing);

    // The string names are what scene files contain, so a member can be renamed freely as long as
    // its string stays.
    types.Register<LineRenderer>("LineRenderer")
        .Inherit("Renderer")
        .Field("m_Points", &LineRenderer::m_Points)
        .Field("m_Width", &LineRenderer::m_Width)
        .Field("m_Loop", &LineRenderer::m_Loop)
        .Field("m_UseWorldSpace", &LineRenderer::m_UseWorldSpace);

    // A member pointer bypasses SetSpritePath and its Unprepare call. A path filled in before the
    // renderer is listed is still picked up, because AddRenderer clears the prepared flag.
    types.Register<ParticleRenderer>("ParticleRenderer")
        .Inherit("Renderer")
        .Field("m_Sprite", &ParticleRenderer::m_Sprite)
        .Field("m_Softness", &ParticleRenderer::m_Softness);
}

}  // namespace Engine
