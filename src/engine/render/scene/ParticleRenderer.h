// Draws the live particles of the ParticleEffect on its object: each a soft-edged dot, or the sprite of
// an asset path, of the particle's size, rotation and colour, tinted by the renderer colour. Owned by its
// SceneObject; it reads the effect's particles and changes nothing in them.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {

class ParticleEffect;

class ParticleRenderer final : public RendererComponent {
public:
    std::string_view TypeName() const override { return "ParticleRenderer"; }

    // A PNG asset drawn for each particle, its size scaled to the particle's; empty draws dots.
    const std::string& SpritePath() const { return m_Sprite; }
    void SetSpritePath(std::string assetPath);
    // How much of a dot's radius fades out (0 crisp, 1 soft all the way to the centre).
    float Softness() const { return m_Softness; }
    void SetSoftness(float softness) { m_Softness = softness; }

    void Draw(Painter& painter, const Mat4& world) override;

protected:
    void Prepare(RenderAssets& assets) override;

private:
    friend void RegisterRenderComponents(TypeRegistry&);

    std::string m_Sprite;
    float m_Softness = 0;
    Sprite m_Picture;
    Ref<ParticleEffect> m_Effect;  // on the same object, found by Prepare
};

}  // namespace Engine
