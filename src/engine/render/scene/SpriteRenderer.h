// Draws a picture on its object: a PNG asset (loaded once through the RenderSystem's assets) or a sprite
// given by code, at its pixels per unit around its pivot, flipped if asked, tinted by the renderer colour.
// Owned by its SceneObject.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/scene/RendererComponent.h"

namespace Engine {

class SpriteRenderer final : public RendererComponent {
public:
    std::string_view TypeName() const override { return "SpriteRenderer"; }

    // The PNG asset to draw ("Assets/GameMain/Sprites/Coin.png"), loaded when drawing is possible.
    const std::string& SpritePath() const { return m_Sprite; }
    void SetSpritePath(std::string assetPath);
    // Draws `sprite` as it is (its own pivot and pixels per unit) instead of an asset.
    void SetSprite(Sprite sprite);
    // What is drawn; no picture until the asset has loaded.
    const Sprite& GetSprite() const { return m_Picture; }

    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    bool FlipX() const { return m_FlipX; }
    bool FlipY() const { return m_FlipY; }
    void SetFlip(bool x, bool y) { m_FlipX = x, m_FlipY = y; }

    void Draw(Painter& painter, const Mat4& world) override;

protected:
    void Prepare(RenderAssets& assets) override;

private:
    friend void RegisterRenderComponents(TypeRegistry&);

    std::string m_Sprite;  // asset path; empty when the sprite came from code
    float m_PixelsPerUnit = 100;
    Vec2 m_Pivot{0.5f, 0.5f};
    bool m_FlipX = false;
    bool m_FlipY = false;
    Sprite m_Picture;
};

}  // namespace Engine
