// Draws a polyline of round-jointed segments (ropes, laser beams, trails): points in the object's local
// units, or in the world when asked (a rope feeds its element positions every frame), a width and the
// renderer colour. Owned by its SceneObject; its point array keeps its memory between updates.
#pragma once

#include <span>
#include <vector>

#include "engine/render/scene/RendererComponent.h"

namespace Engine {

class LineRenderer final : public RendererComponent {
public:
    std::string_view TypeName() const override { return "LineRenderer"; }

    std::span<const Vec2> Points() const { return m_Points; }
    // Copies the points; no allocation once the array has held that many.
    void SetPoints(std::span<const Vec2> points) { m_Points.assign(points.begin(), points.end()); }
    void SetPointCount(int count) { m_Points.resize(static_cast<size_t>(count)); }
    void SetPoint(int index, Vec2 point) { m_Points[static_cast<size_t>(index)] = point; }

    float Width() const { return m_Width; }
    void SetWidth(float width) { m_Width = width; }
    // The last point joins the first.
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    // Points are world positions; the object's pose is ignored but for its z (the depth).
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }

    void Draw(Painter& painter, const Mat4& world) override;

private:
    friend void RegisterRenderComponents(TypeRegistry&);

    std::vector<Vec2> m_Points;
    float m_Width = 0.1f;
    bool m_Loop = false;
    bool m_UseWorldSpace = false;
};

}  // namespace Engine
