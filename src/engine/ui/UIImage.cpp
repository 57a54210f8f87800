/*
 * Draws a UI image either as a picture or, when no sprite is named, as a plain shape. Draw rejects
 * invisible or empty images and picks the path; DrawPicture cuts, slices or stretches the sprite,
 * and DrawShape handles shadow, outline, ring and material. Radial fills leave DrawShape early for
 * their own two methods. Geometry stays in the element's local units, and frame.ToScreen is
 * applied by the painter calls or through Place.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Painter.h"
#include "engine/render/scene/RenderAssets.h"

namespace Engine {

namespace {

// Scales about the origin and then moves to `at`, both in local units, before the mapping to the
// screen.
Mat4 Place(const Mat4& toScreen, Vec2 at, Vec2 scale) {
    return toScreen * Mat4::TRS(Vec3(at), {}, Vec3{scale.x, scale.y, 1});
}

// Scales only the opacity, so shadow and outline fade along with the image but keep their own
// colours.
Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void UIImage::Draw(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) {
    Color color = DrawColor(alpha);
    // The test is on the image's own colour, so a fully clear image shows no shadow or outline
    // either. DrawPicture divides by the width and height and depends on both being above zero.
    if (color.a <= 0 || frame.Local.width <= 0 || frame.Local.height <= 0) return;
    if (m_Sprite.empty()) {
        DrawShape(context, frame, alpha, order);
        return;
    }
    std::shared_ptr<const Texture> texture = context.Assets ? context.Assets->LoadTexture(m_Sprite) : nullptr;
    // A named picture that cannot be had draws nothing; it does not fall back to the plain shape.
    if (!texture) return;
    Sprite sprite{texture, {}, {0.5f, 0.5f}, std::max(m_PixelsPerUnit, 1e-3f), m_Border};
    DrawPicture(context, frame, sprite, color, order);
}

void UIImage::DrawPicture(UIDrawContext& context, const UIFrame& frame, const Sprite& whole, Color color,
                          DrawOrder order) {
    Rect rect = frame.Local;
    Sprite sprite = whole;
    // Warns once per image, not once per frame. Neither linear case below matches a radial fill,
    // so the whole picture is drawn.
    if (m_Type == ImageType::Filled && m_FillMethod == FillMethod::Radial360 && !m_WarnedRadialPicture) {
        m_WarnedRadialPicture = true;
        Log::Warning("Image '{0}': a radial fill needs a plain-colour image; the picture is drawn whole.",
                     Owner().Name());
    }
    if (IsFilled(FillMethod::Horizontal) || IsFilled(FillMethod::Vertical)) {
        // Keep the same share of the picture as of the rectangle.
        Rect kept = ImageFill::Linear(rect, m_FillMethod, m_FillOrigin, m_FillAmount);
        Rect texels = sprite.PixelRegion();
        float u0 = (kept.x - rect.x) / rect.width, u1 = (kept.x + kept.width - rect.x) / rect.width;
        // The rectangle's y runs up while the texel region's runs down, hence 1 - v1 below.
        // Keeping the bottom quarter gives v0 = 0 and v1 = 0.25, so the region starts three
        // quarters down the picture and is a quarter high.
        float v0 = (kept.y - rect.y) / rect.height, v1 = (kept.y + kept.height - rect.y) / rect.height;
        sprite.Region = {texels.x + texels.width * u0, texels.y + texels.height * (1 - v1),
                         texels.width * (u1 - u0), texels.height * (v1 - v0)};
        rect = kept;
        if (rect.width <= 0 || rect.height <= 0) return;
    }
    Painter& painter = context.Draw;
    if (m_Type == ImageType::Sliced) {
        // The target size is passed separately with a scale of 1, because scaling the matrix would
        // stretch the borders too.
        painter.DrawSlicedSprite(Place(frame.ToScreen, rect.Center(), {1, 1}), sprite,
                                 {rect.width, rect.height}, color, order);
        return;
    }
    Vec2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0) return;
    // Stretches the sprite to the rectangle whatever its own size: 400 units across for a sprite
    // 100 wide is a scale of 4.
    painter.DrawSprite(Place(frame.ToScreen, rect.Center(), {rect.width / size.x, rect.height / size.y}),
                       sprite, color, order);
}

void UIImage::DrawShape(UIDrawContext& context, const UIFrame& frame, float alpha, DrawOrder order) {
    Painter& painter = context.Draw;
    Color color = DrawColor(alpha);
    Rect rect = frame.Local;
    // A radial fill is drawn in the main colour alone: shadow, outline and material apply only to
    // the shapes further down.
    if (IsFilled(FillMethod::Radial360)) {
        if (m_RingWidth > 0)
            DrawRing(painter, frame.ToScreen, rect, color, order);
        else
            DrawRadialShape(painter, frame.ToScreen, rect, color, order);
        return;
    }
    if (IsFilled(FillMethod::Horizontal) || IsFilled(FillMethod::Vertical))
        rect = ImageFill::Linear(rect, m_FillMethod, m_FillOrigin, m_FillAmount);
    if (rect.width <= 0 || rect.height <= 0) return;
    // Drawn before the shape so that it lies beneath. The rectangle is already cut by a linear
    // fill, so the shadow follows the visible part.
    if (m_ShadowColor.a > 0 && m_RingWidth <= 0) {
        Rect shadow{rect.x + m_ShadowOffset.x, rect.y + m_ShadowOffset.y, rect.width, rect.height};
        painter.DrawRoundedRect(frame.ToScreen, shadow, m_CornerRadius,
                                ShapeStyle::Shadow(Faded(m_ShadowColor, alpha), m_ShadowSoftness), order);
    }
    ShapeStyle style = ShapeStyle::Outlined(color, Faded(m_OutlineColor, alpha), m_OutlineWidth);
    if (m_RingWidth > 0) {
        // The ring lies inside the rectangle, its outer edge on the rectangle's.
        float inset = m_RingWidth / 2;
        // The outline straddles the edge it is drawn on. A ring 10 wide in a rectangle 100 wide is
        // inset by 5 to a width of 90, so its stroke covers the outer 10 units.
        rect = {rect.x + inset, rect.y + inset, rect.width - m_RingWidth, rect.height - m_RingWidth};
        style = ShapeStyle::Outlined(Color::Clear(), color, m_RingWidth);
    }
    painter.DrawRoundedRect(frame.ToScreen, rect, m_CornerRadius, style, order,
                            m_Material.Resolve(context.Assets));
}

void UIImage::DrawRadialShape(Painter& painter, const Mat4& toScreen, Rect rect, Color color,
                              DrawOrder order) {
    // Corners matter here only as a choice between two outlines: on a 100 by 200 rectangle a
    // radius of 50 or more gives an ellipse, and anything less the rectangle.
    bool ellipse = m_CornerRadius * 2 >= std::min(rect.width, rect.height);
    ShapeStyle style = ShapeStyle::Filled(color);
    ImageFill::Radial(
        rect, m_FillOrigin, m_FillClockwise, m_FillAmount, ellipse,
        [&](std::span<const Vec2> piece) { painter.DrawPolygon(toScreen, piece, style, order); });
}

void UIImage::DrawRing(Painter& painter, const Mat4& toScreen, Rect rect, Color color, DrawOrder order) {
    // Radii of the stroke's middle line: 100 across with a ring of 10 gives 45, so the stroke runs
    // from 40 to 50. The corner radius plays no part, and the arc is always elliptical.
    Vec2 radii{rect.width / 2 - m_RingWidth / 2, rect.height / 2 - m_RingWidth / 2};
    Vec2 points[ImageFill::MaxArcPoints];
    int n = ImageFill::Arc(rect.Center(), radii, m_FillOrigin, m_FillClockwise, m_FillAmount, points);
    painter.DrawPolyline(toScreen, std::span<const Vec2>(points, static_cast<size_t>(n)), m_RingWidth, color,
                         false, order);
}

}  // namespace Engine
