// Draws a rope as a braided cord: a dark outline, the cord's fill and short slanted strands across it,
// along smooth points through the rope's particles, each torn piece on its own (cut ends fall away with
// their particles). Owned by its SceneObject; the rope is authored; the drawn z is the object's own.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopePolyline.h"
#include "engine/render/scene/RendererComponent.h"

namespace GameMain {

class RopeRenderer final : public Engine::RendererComponent {
public:
    std::string_view TypeName() const override { return "RopeRenderer"; }

    void Draw(Engine::Painter& painter, const Engine::Mat4& world) override;

    // Authored: the rope, the cord's width, its colours and the spacing of its strands along it.
    Engine::Ref<Engine::Rope> m_Rope;
    float m_Width = 0.12f;
    float m_OutlineWidth = 0.035f;
    float m_StrandSpacing = 0.13f;
    Engine::Color m_FillColor{0.85f, 0.68f, 0.42f, 1};
    Engine::Color m_StrandColor{0.6f, 0.43f, 0.24f, 1};
    Engine::Color m_OutlineColor{0.25f, 0.16f, 0.09f, 1};

private:
    void DrawStrands(Engine::Painter& painter, const Engine::Mat4& frame, Engine::DrawOrder order, int from,
                     int to);

    Engine::RopePolyline m_Line;  // refilled each frame; its memory is kept
};

}  // namespace GameMain
