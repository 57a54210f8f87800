// Draws one flat shape on its object: a rectangle, rounded rectangle, circle, capsule or convex polygon,
// with a fill, an outline and a soft edge (a soft shadow is a dark shape with a wide softness), all tinted
// by the renderer colour. Sizes are in the object's local units. Owned by its SceneObject.
#pragma once

#include <span>
#include <vector>

#include "engine/render/ShapeStyle.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {

enum class ShapeKind {
    Rect,         // m_Size around the centre
    RoundedRect,  // m_Size, corners of m_Radius
    Circle,       // m_Radius
    Capsule,      // fills m_Size, its round ends on the shorter sides
    Polygon,      // m_Points, convex, in either winding
};

class ShapeRenderer final : public RendererComponent {
public:
    std::string_view TypeName() const override { return "ShapeRenderer"; }

    ShapeKind Kind() const { return m_Shape; }
    void SetKind(ShapeKind kind) { m_Shape = kind; }
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    // The shape's centre in local units (the polygon's points are not moved by it).
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }
    std::span<const Vec2> Points() const { return m_Points; }
    void SetPoints(std::span<const Vec2> points) { m_Points.assign(points.begin(), points.end()); }

    // Fill, outline (colour and width, centred on the edge) and edge softness, before the tint.
    ShapeStyle Style() const { return {m_FillColor, m_OutlineColor, m_OutlineWidth, m_Softness}; }
    void SetStyle(const ShapeStyle& style);

    void Draw(Painter& painter, const Mat4& world) override;

private:
    friend void RegisterRenderComponents(TypeRegistry&);

    ShapeKind m_Shape = ShapeKind::Rect;
    Vec2 m_Size{1, 1};
    float m_Radius = 0.5f;
    Vec2 m_Offset;
    std::vector<Vec2> m_Points;
    Color m_FillColor = Color::White();
    Color m_OutlineColor = Color::Black();
    float m_OutlineWidth = 0;
    float m_Softness = 0;
};

}  // namespace Engine
