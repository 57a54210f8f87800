/*
 * Keeps a picture that comes from either an asset path or code, and submits it with the flips
 * worked into the matrix.
 */
#include "engine/render/scene/SpriteRenderer.h"

#include "engine/render/Painter.h"
#include "engine/render/scene/RenderAssets.h"

namespace Engine {

void SpriteRenderer::SetSpritePath(std::string assetPath) {
    m_Sprite = std::move(assetPath);
    // Dropping the old picture makes Draw skip this renderer until Prepare has loaded the new one.
    m_Picture.Picture.reset();
    Unprepare();
}

void SpriteRenderer::SetSprite(Sprite sprite) {
    // With no path, Prepare returns early and leaves this sprite in place.
    m_Sprite.clear();
    m_PixelsPerUnit = sprite.PixelsPerUnit;
    m_Pivot = sprite.Pivot;
    m_Picture = std::move(sprite);
}

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
    m_PixelsPerUnit = pixelsPerUnit;
    m_Picture.PixelsPerUnit = pixelsPerUnit;
}

void SpriteRenderer::SetPivot(Vec2 pivot) {
    m_Pivot = pivot;
    m_Picture.Pivot = pivot;
}

void SpriteRenderer::Prepare(RenderAssets& assets) {
    RendererComponent::Prepare(assets);
    if (m_Sprite.empty()) return;
    m_Picture = Sprite{};
    m_Picture.Picture = assets.LoadTexture(m_Sprite);
    m_Picture.PixelsPerUnit = m_PixelsPerUnit;
    m_Picture.Pivot = m_Pivot;
}

// A flip mirrors the picture about its pivot, which is the local origin.
void SpriteRenderer::Draw(Painter& painter, const Mat4& world) {
    if (!m_Picture.Picture || m_PixelsPerUnit <= 0) return;
    Mat4 flipped = world;
    for (int i = 0; i < 3; ++i) {
        // Elements 0 to 2 are the local x axis and 4 to 6 the local y axis; the translation is
        // untouched. With FlipX a picture spanning x 0 to 1 covers -1 to 0.
        if (m_FlipX) flipped.m[i] = -flipped.m[i];
        if (m_FlipY) flipped.m[4 + i] = -flipped.m[4 + i];
    }
    painter.DrawSprite(flipped, m_Picture, GetColor(), OrderAt(world), DrawMaterial());
}

}  // namespace Engine
