/*
 * Projects an element's corners to the screen, takes their bounds and intersects them with the
 * clip above. The result can be passed on as `above` for a mask further down.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace Engine {

Rect RectMask::Clip(const UIFrame& frame, const std::optional<Rect>& above) {
    const Rect& r = frame.Local;
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    auto toScreen = [&frame](Vec2 local) { return frame.ToScreen.TransformPoint(Vec3(local)).XY(); };
    Vec2 lo = toScreen(corners[0]), hi = lo;
    for (Vec2 corner : corners) {
        Vec2 p = toScreen(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (above) {
        lo = {std::max(lo.x, above->x), std::max(lo.y, above->y)};
        hi = {std::min(hi.x, above->x + above->width), std::min(hi.y, above->y + above->height)};
    }
    // Bounds ending at 50 under a clip starting at 80 give -30, clamped to width 0; Shows then
    // rejects every point.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

bool RectMask::Shows(const Rect& clip, Vec2 p) {
    return p.x >= clip.x && p.x < clip.x + clip.width && p.y >= clip.y && p.y < clip.y + clip.height;
}

}  // namespace Engine
