// A picture to draw: a region of a texture with its pivot, its scale in pixels per world unit and, for
// 9-sliced UI pictures, the borders that keep their size. A plain value that shares its texture.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
    std::shared_ptr<const Texture> Picture;
    Rect Region;             // texels, x from the left and y from the top; empty means the whole texture
    Vec2 Pivot{0.5f, 0.5f};  // the local origin, 0..1 across the region from its lower-left
    float PixelsPerUnit = 100;
    Vec4 Border;  // 9-slice borders in texels: x left, y bottom, z right, w top

    Rect PixelRegion() const {
        if (Region.width > 0 && Region.height > 0) return Region;
        return Picture
                   ? Rect{0, 0, static_cast<float>(Picture->Width()), static_cast<float>(Picture->Height())}
                   : Rect{};
    }
    // The sprite's size in world units at scale 1.
    Vec2 Size() const {
        Rect r = PixelRegion();
        return Vec2{r.width, r.height} / PixelsPerUnit;
    }
    // Texture coordinates of a texel position (x from the left, y from the top).
    Vec2 Uv(Vec2 texel) const {
        float w = static_cast<float>(Picture->Width()), h = static_cast<float>(Picture->Height());
        return {texel.x / w, Picture->BottomUp() ? 1 - texel.y / h : texel.y / h};
    }
};

}  // namespace Engine
