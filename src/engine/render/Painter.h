// What everything visible is drawn with: antialiased shapes (rectangles, rounded rectangles, circles,
// capsules, convex polygons, outlines), sprites, 9-sliced sprites and text, each in a local frame given
// by a transform. Submissions go into the camera pass's DrawList. Owned by the Renderer (Renderer::Draw).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/ShapeStyle.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class Material;

class Painter {
public:
    explicit Painter(DrawList& list) : m_List(list) {}

    // World units per screen pixel in the current camera pass; edges are antialiased over about a pixel.
    void SetWorldPerPixel(float worldPerPixel) { m_WorldPerPixel = worldPerPixel; }
    // What is drawn from now on shows only inside `clip`, in pixels of the pass's target (the view, origin
    // lower-left, when it draws into the view); none lifts the cut. Every camera pass starts uncut.
    void SetClip(std::optional<Rect> clip) { m_List.SetClip(clip); }

    // `rect` in local units (lower-left corner and size).
    void DrawRect(const Mat4& transform, Rect rect, const ShapeStyle& style, DrawOrder order = {},
                  const Material* material = nullptr);
    void DrawRoundedRect(const Mat4& transform, Rect rect, float radius, const ShapeStyle& style,
                         DrawOrder order = {}, const Material* material = nullptr);
    void DrawCircle(const Mat4& transform, Vec2 center, float radius, const ShapeStyle& style,
                    DrawOrder order = {}, const Material* material = nullptr);
    // A segment from a to b swept by a circle of `radius`.
    void DrawCapsule(const Mat4& transform, Vec2 a, Vec2 b, float radius, const ShapeStyle& style,
                     DrawOrder order = {}, const Material* material = nullptr);
    // `points` of a convex polygon, in either winding.
    void DrawPolygon(const Mat4& transform, std::span<const Vec2> points, const ShapeStyle& style,
                     DrawOrder order = {}, const Material* material = nullptr);
    // A line strip `width` wide with round joins and ends; `closed` joins the last point to the first.
    void DrawPolyline(const Mat4& transform, std::span<const Vec2> points, float width, Color color,
                      bool closed, DrawOrder order = {}, const Material* material = nullptr);
    // At the sprite's own size (its pixels over its pixels per unit), around its pivot.
    void DrawSprite(const Mat4& transform, const Sprite& sprite, Color tint = Color::White(),
                    DrawOrder order = {}, const Material* material = nullptr);
    // Stretched to `size` local units around its pivot, its borders kept at their own size.
    void DrawSlicedSprite(const Mat4& transform, const Sprite& sprite, Vec2 size, Color tint = Color::White(),
                          DrawOrder order = {}, const Material* material = nullptr);
    void DrawText(const Mat4& transform, Font& font, std::string_view utf8, const TextStyle& style,
                  DrawOrder order = {}, const Material* material = nullptr);

private:
    struct Box {
        Vec2 Center, Axis, Half;  // Axis: the box's x direction, unit length
        float Radius;
    };

    void DrawBox(const Mat4& transform, const Box& box, const ShapeStyle& style, DrawOrder order,
                 const Material* material);
    void PushBox(const Mat4& transform, const Box& box, Color color, float outline, float softness,
                 DrawOrder order, const Material* material);
    void PushPolygonFill(const Mat4& transform, std::span<const Vec2> points, Color color, float feather,
                         DrawOrder order, const Material* material);
    void PushTexturedQuad(const Mat4& transform, const Texture* texture, const Vec2 (&corners)[2],
                          const Vec2 (&uvs)[2], std::uint32_t rgba, DrawOrder order,
                          const Material* material);
    // A screen pixel in the transform's local units; 0 when the transform squashes everything flat.
    float LocalPixel(const Mat4& transform) const;

    DrawList& m_List;
    float m_WorldPerPixel = 0.01f;
};

}  // namespace Engine
