/*
 * Draws each live particle of the effect found on the same object, as a scaled sprite when a
 * picture loaded and as a dot otherwise. Prepare must run before Draw, since it finds the effect
 * and loads the picture.
 */
#include "engine/render/scene/ParticleRenderer.h"

#include "engine/SceneObject.h"
#include "engine/anim/particles/ParticleEffect.h"
#include "engine/render/Painter.h"
#include "engine/render/scene/RenderAssets.h"

namespace Engine {

void ParticleRenderer::SetSpritePath(std::string assetPath) {
    m_Sprite = std::move(assetPath);
    // The path is only read in Prepare, so a new one needs another run of it.
    Unprepare();
}

void ParticleRenderer::Prepare(RenderAssets& assets) {
    RendererComponent::Prepare(assets);
    m_Effect = GetComponent<ParticleEffect>();
    m_Picture = Sprite{};
    if (!m_Sprite.empty()) m_Picture.Picture = assets.LoadTexture(m_Sprite);
}

// Local-space particles ride the drawn pose of the object; world-space ones stay where they were born.
void ParticleRenderer::Draw(Painter& painter, const Mat4& world) {
    const ParticleEffect* effect = m_Effect.Get();
    if (!effect) return;
    const Mat4 space = effect->m_SimulationSpace == ParticleSpace::Local ? world : Mat4{};
    const DrawOrder order = OrderAt(world);
    const Material* material = DrawMaterial();
    const float pictureSize = std::max(m_Picture.Size().x, m_Picture.Size().y);
    for (const Particle& p : effect->Particles()) {
        Color tint = Tinted(p.Tint);
        if (m_Picture.Picture && pictureSize > 0) {
            // The longer picture side becomes p.Size: a 2 x 1 picture at size 0.5 gets scale 0.25
            // and is drawn 0.5 x 0.25.
            float scale = p.Size / pictureSize;
            Mat4 at = space * Mat4::TRS(p.Position, Quat::FromZ(p.Rotation), {scale, scale, 1});
            painter.DrawSprite(at, m_Picture, tint, order, material);
        } else {
            float radius = p.Size / 2;
            painter.DrawCircle(space, p.Position.XY(), radius, ShapeStyle::Shadow(tint, radius * m_Softness),
                               order, material);
        }
    }
}

}  // namespace Engine
