/*
 * Turns shapes, sprites and text into vertices and indices in m_List, with positions carried
 * through the transform on the CPU. Rectangles, circles and capsules are reduced to one form, a
 * rounded box, drawn as a quad whose edge the fragment shader finds. Polygon fills are real
 * geometry with a fading rim, while their outlines go through polylines back to capsules. Sprites
 * and glyphs share one textured-quad path. Shapes take their edge widths from LocalPixel, so the
 * pass's world units per pixel must be set before they are submitted.
 */
#include "engine/render/Painter.h"

#include <algorithm>

namespace Engine {
namespace {

Vec2 Apply(const Mat4& m, Vec2 p) {
    return m.TransformPoint(Vec3{p.x, p.y, 0}).XY();
}

// The outward normal of an edge running along `direction` in a polygon of the given winding.
Vec2 Outward(Vec2 direction, float winding) {
    return Vec2{direction.y, -direction.x} * winding;
}

// The cross products around the loop sum to twice the signed area, of which just the sign is kept.
// Zero area counts as positive, so Outward is never multiplied by 0.
float Winding(std::span<const Vec2> points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i)
        area += Vec2::Cross(points[i], points[(i + 1) % points.size()]);
    return area >= 0 ? 1.0f : -1.0f;
}

}  // namespace

// The lengths of the matrix's x and y columns are its scales. The smaller one is taken, which
// gives the larger local pixel, so the squashed axis still gets a full pixel of fade. Scales 2 and
// 4 at 0.01 world units per pixel give 0.01 / 2 = 0.005.
float Painter::LocalPixel(const Mat4& m) const {
    float scale = std::min(std::hypot(m.m[0], m.m[1]), std::hypot(m.m[4], m.m[5]));
    return scale > 1e-8f ? m_WorldPerPixel / scale : 0;
}

void Painter::DrawRect(const Mat4& transform, Rect rect, const ShapeStyle& style, DrawOrder order,
                       const Material* material) {
    DrawRoundedRect(transform, rect, 0, style, order, material);
}

void Painter::DrawRoundedRect(const Mat4& transform, Rect rect, float radius, const ShapeStyle& style,
                              DrawOrder order, const Material* material) {
    Vec2 half{std::fabs(rect.width) / 2, std::fabs(rect.height) / 2};
    // Keeps the corner circles inside the box: a 10 by 4 rectangle asked for radius 5 gets 2. The
    // fabs above keeps the upper bound from falling below 0, which std::clamp requires.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    DrawBox(transform, {rect.Center(), {1, 0}, half, r}, style, order, material);
}

void Painter::DrawCircle(const Mat4& transform, Vec2 center, float radius, const ShapeStyle& style,
                         DrawOrder order, const Material* material) {
    radius = std::fabs(radius);
    DrawBox(transform, {center, {1, 0}, {radius, radius}, radius}, style, order, material);
}

void Painter::DrawCapsule(const Mat4& transform, Vec2 a, Vec2 b, float radius, const ShapeStyle& style,
                          DrawOrder order, const Material* material) {
    radius = std::fabs(radius);
    float length = Vec2::Distance(a, b);
    // Points that coincide have no direction; the x axis stands in, which avoids a division by
    // zero and makes the capsule a circle.
    Vec2 axis = length > 1e-6f ? (b - a) / length : Vec2{1, 0};
    // The round ends reach past a and b, so the radius is added to the half length: (0, 0) to (6,
    // 0) with radius 1 gives centre (3, 0) and half size (4, 1).
    DrawBox(transform, {(a + b) / 2, axis, {length / 2 + radius, radius}, radius}, style, order, material);
}

void Painter::DrawBox(const Mat4& transform, const Box& box, const ShapeStyle& style, DrawOrder order,
                      const Material* material) {
    if (style.Fill.a > 0) PushBox(transform, box, style.Fill, 0, style.Softness, order, material);
    if (style.OutlineWidth > 0 && style.Outline.a > 0)
        PushBox(transform, box, style.Outline, style.OutlineWidth, style.Softness, order, material);
}

// One quad a little larger than the box; the fragment shader measures the box's signed distance and
// fades its edge over a pixel (or over the softness).
void Painter::PushBox(const Mat4& transform, const Box& box, Color color, float outline, float softness,
                      DrawOrder order, const Material* material) {
    float pixel = LocalPixel(transform);
    if (pixel <= 0) return;
    // Room outside the box edge for the softness, half the outline and a pixel and a half of fade.
    // An outline of 0.2 with no softness and a pixel of 0.01 needs 0.1 + 0.015 = 0.115.
    float pad = softness + outline / 2 + 1.5f * pixel;
    Vec2 reach = box.Half + Vec2{pad, pad};
    Vec2 across{-box.Axis.y, box.Axis.x};
    const Vec2 corners[4] = {
        {-reach.x, -reach.y}, {reach.x, -reach.y}, {reach.x, reach.y}, {-reach.x, reach.y}};
    Vertex* v = m_List.AddQuad(order, material, nullptr);
    std::uint32_t rgba = PackRgba(color);
    for (int i = 0; i < 4; ++i) {
        Vec2 local = corners[i];
        // The position is turned and moved into place, but `local` stays in the box's own frame.
        // Interpolated over the quad, it gives a fragment its offset from the box centre, to be
        // measured against the unpadded half size.
        v[i] = Vertex{Apply(transform, box.Center + box.Axis * local.x + across * local.y),
                      local,
                      rgba,
                      Vec4{box.Half.x, box.Half.y, box.Radius, outline},
                      softness,
                      VertexKind::Shape};
    }
}

void Painter::DrawPolygon(const Mat4& transform, std::span<const Vec2> points, const ShapeStyle& style,
                          DrawOrder order, const Material* material) {
    float pixel = LocalPixel(transform);
    if (points.size() < 3 || pixel <= 0) return;
    if (style.Fill.a > 0)
        PushPolygonFill(transform, points, style.Fill, std::max(pixel, style.Softness), order, material);
    if (style.OutlineWidth > 0 && style.Outline.a > 0)
        DrawPolyline(transform, points, style.OutlineWidth, style.Outline, true, order, material);
}

// A fan for the inside and a rim `feather` wide that fades to clear, so the edge is antialiased.
void Painter::PushPolygonFill(const Mat4& transform, std::span<const Vec2> points, Color color, float feather,
                              DrawOrder order, const Material* material) {
    const std::uint32_t n = static_cast<std::uint32_t>(points.size());
    float winding = Winding(points);
    // n inner and n rim vertices, then n - 2 fan triangles and two triangles per edge. A square
    // takes 8 vertices and 6 + 24 = 30 indices.
    DrawList::Item item =
        m_List.Add(order, material, nullptr, static_cast<int>(2 * n), static_cast<int>(3 * (n - 2) + 6 * n));
    std::uint32_t solid = PackRgba(color), clear = PackRgba({color.r, color.g, color.b, 0});
    for (std::uint32_t i = 0; i < n; ++i) {
        Vec2 previous = points[(i + n - 1) % n], point = points[i], next = points[(i + 1) % n];
        Vec2 in = Outward((point - previous).Normalized(), winding),
             out = Outward((next - point).Normalized(), winding);
        Vec2 miter = (in + out).Normalized();
        float along = Vec2::Dot(miter, out);
        // Dividing by the cosine between miter and edge normal puts the rim's edges `feather` away
        // from the polygon's. At a square corner the cosine is 0.707 and the offset 1.41 feathers;
        // the floor of 0.25 stops sharp corners from shooting out past 4.
        Vec2 rim = point + miter * (feather / std::max(along, 0.25f));
        item.Vertices[i] = Vertex{Apply(transform, point), {}, solid, {}, 0, VertexKind::Plain};
        item.Vertices[n + i] = Vertex{Apply(transform, rim), {}, clear, {}, 0, VertexKind::Plain};
    }
    std::uint32_t* index = item.Indices;
    // The fan from point 0 relies on the outline being convex: four points give 0 1 2 and 0 2 3.
    for (std::uint32_t i = 1; i + 1 < n; ++i) *index++ = 0, *index++ = i, *index++ = i + 1;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t j = (i + 1) % n;
        for (std::uint32_t k : {i, j, n + j, i, n + j, n + i}) *index++ = k;
    }
}

void Painter::DrawPolyline(const Mat4& transform, std::span<const Vec2> points, float width, Color color,
                           bool closed, DrawOrder order, const Material* material) {
    if (points.size() < 2 || width <= 0) return;
    // Closing a two-point line would draw the same segment twice, so it takes at least three
    // points. Four points give 4 segments closed and 3 open.
    size_t segments = closed && points.size() > 2 ? points.size() : points.size() - 1;
    ShapeStyle style = ShapeStyle::Filled(color);
    for (size_t i = 0; i < segments; ++i)
        DrawCapsule(transform, points[i], points[(i + 1) % points.size()], width / 2, style, order, material);
}

void Painter::PushTexturedQuad(const Mat4& transform, const Texture* texture, const Vec2 (&corners)[2],
                               const Vec2 (&uvs)[2], std::uint32_t rgba, DrawOrder order,
                               const Material* material) {
    Vertex* v = m_List.AddQuad(order, material, texture);
    const int pick[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // which of lo/hi gives x and y, around the quad
    for (int i = 0; i < 4; ++i) {
        Vec2 local{corners[pick[i][0]].x, corners[pick[i][1]].y};
        Vec2 uv{uvs[pick[i][0]].x, uvs[pick[i][1]].y};
        v[i] = Vertex{Apply(transform, local), uv, rgba, {}, 0, VertexKind::Textured};
    }
}

void Painter::DrawSprite(const Mat4& transform, const Sprite& sprite, Color tint, DrawOrder order,
                         const Material* material) {
    if (!sprite.Picture) return;
    Rect r = sprite.PixelRegion();
    Vec2 size = sprite.Size();
    // The pivot is a fraction of the size: (0.5, 0.5) on a 2 by 1 sprite puts the low corner at
    // (-1, -0.5).
    Vec2 lo{-sprite.Pivot.x * size.x, -sprite.Pivot.y * size.y};
    const Vec2 corners[2] = {lo, lo + size};
    // The region's y counts from the top while local y grows upward, so the low corner takes the
    // region's bottom edge.
    const Vec2 uvs[2] = {sprite.Uv({r.x, r.y + r.height}), sprite.Uv({r.x + r.width, r.y})};
    PushTexturedQuad(transform, sprite.Picture.get(), corners, uvs, PackRgba(tint), order, material);
}

void Painter::DrawSlicedSprite(const Mat4& transform, const Sprite& sprite, Vec2 size, Color tint,
                               DrawOrder order, const Material* material) {
    if (!sprite.Picture) return;
    Rect r = sprite.PixelRegion();
    Vec4 b = sprite.Border;
    Vec2 lo{-sprite.Pivot.x * size.x, -sprite.Pivot.y * size.y}, hi = lo + size;
    // Borders shrink together when the size is smaller than they are.
    float ppu = sprite.PixelsPerUnit, fit = 1;
    // Borders of 10 + 10 texels at 10 per unit need 2 units, so a width of 1 gives a fit of 0.5
    // and a middle column of no width. Both axes share the smaller fit, which keeps the corners'
    // proportions.
    if (b.x + b.z > 0) fit = std::min(fit, std::fabs(size.x) * ppu / (b.x + b.z));
    if (b.y + b.w > 0) fit = std::min(fit, std::fabs(size.y) * ppu / (b.y + b.w));
    float k = fit / ppu;
    const float xs[4] = {lo.x, lo.x + b.x * k, hi.x - b.z * k, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y * k, hi.y - b.w * k, hi.y};
    const float texelX[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float texelY[4] = {r.y + r.height, r.y + r.height - b.y, r.y + b.w,
                             r.y};  // from the top, bottom first
    std::uint32_t rgba = PackRgba(tint);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // One index steps through positions and texels together, so ys and texelY must both
            // run from bottom to top.
            const Vec2 corners[2] = {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
            const Vec2 uvs[2] = {sprite.Uv({texelX[i], texelY[j]}),
                                 sprite.Uv({texelX[i + 1], texelY[j + 1]})};
            PushTexturedQuad(transform, sprite.Picture.get(), corners, uvs, rgba, order, material);
        }
}

void Painter::DrawText(const Mat4& transform, Font& font, std::string_view utf8, const TextStyle& style,
                       DrawOrder order, const Material* material) {
    // From font pixels to local units: size 0.5 with a font 32 high gives 0.015625. A font without
    // height or a size of 0 draws nothing.
    float scale = font.Height() > 0 ? style.Size / font.Height() : 0;
    if (scale <= 0) return;
    std::uint32_t rgba = PackRgba(style.Tint);
    const Texture* atlas = &font.AtlasTexture();
    TextLayout::ForEachGlyph(font, utf8, style, [&](const Glyph& glyph, Vec2 pen) {
        if (glyph.Size.x <= 0) return;
        Vec2 topLeft = pen + glyph.Offset;
        // The glyph hangs down from its top left corner, so its height is subtracted to reach the
        // low corner.
        const Vec2 corners[2] = {Vec2{topLeft.x, topLeft.y - glyph.Size.y} * scale,
                                 Vec2{topLeft.x + glyph.Size.x, topLeft.y} * scale};
        const Vec2 uvs[2] = {{glyph.UvMin.x, glyph.UvMax.y}, {glyph.UvMax.x, glyph.UvMin.y}};
        PushTexturedQuad(transform, atlas, corners, uvs, rgba, order, material);
    });
    font.AtlasTexture().PrepareForDrawing();
}

}  // namespace Engine
