// Draws one laser segment as a glowing beam: a wide soft halo, a bright band and a hot core, from end to
// end of the segment's local x extent (the template's m_Length, stretched by the laser's scale), their
// widths in world units whatever the scale. Owned by its SceneObject, a segment of a LaserElement.
#pragma once

#include <string_view>

#include "engine/render/scene/RendererComponent.h"

namespace GameMain {

class LaserBeamRenderer final : public Engine::RendererComponent {
public:
    std::string_view TypeName() const override { return "LaserBeamRenderer"; }

    void Draw(Engine::Painter& painter, const Engine::Mat4& world) override;

    // Authored: the segment's own length along local x before scaling, the widths of halo, band and core,
    // and their colours.
    float m_Length = 10;
    float m_HaloWidth = 0.42f;
    float m_BandWidth = 0.16f;
    float m_CoreWidth = 0.06f;
    Engine::Color m_HaloColor{1, 0.15f, 0.1f, 0.35f};
    Engine::Color m_BandColor{1, 0.25f, 0.18f, 0.9f};
    Engine::Color m_CoreColor{1, 0.93f, 0.8f, 1};
};

}  // namespace GameMain
