// An orthographic 2D camera: what part of the world a view shows, and the mapping between world units
// and screen pixels (origin lower-left) that pointer input needs. A plain value, copied freely.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct OrthoCamera {
    Vec3 Position;               // the view's centre in world units; z plays no part
    float OrthographicSize = 5;  // half the view's height in world units
    Color Background{0.53f, 0.81f, 0.92f, 1};
    bool ClearBackground = true;  // false draws over what the target already shows

    // World to clip space for a view of `aspect` (width / height).
    Mat4 ViewProjection(float aspect) const;
    // World units covered by one pixel on a screen `screenHeight` pixels high.
    float WorldPerPixel(float screenHeight) const { return 2 * OrthographicSize / screenHeight; }
    Vec2 WorldToScreen(Vec3 world, Vec2 screenSize) const;
    // The world point (z = 0) seen at a screen pixel.
    Vec3 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;
};

}  // namespace Engine
