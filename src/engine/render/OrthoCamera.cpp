/*
 * Maps between world and view by scaling around the camera's position. The height sets the scale
 * and the width follows from the aspect.
 */
#include "engine/render/OrthoCamera.h"

namespace Engine {

Mat4 OrthoCamera::ViewProjection(float aspect) const {
    float halfWidth = OrthographicSize * aspect;
    return Mat4::Ortho(Position.x - halfWidth, Position.x + halfWidth, Position.y - OrthographicSize,
                       Position.y + OrthographicSize, -1, 1);
}

Vec2 OrthoCamera::WorldToScreen(Vec3 world, Vec2 screenSize) const {
    // With size 5 and a screen 960 high, a pixel covers 10/960 units, so a point one unit right of
    // the centre lands 96 pixels right of the middle.
    float perPixel = WorldPerPixel(screenSize.y);
    return {(world.x - Position.x) / perPixel + screenSize.x / 2,
            (world.y - Position.y) / perPixel + screenSize.y / 2};
}

Vec3 OrthoCamera::ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
    float perPixel = WorldPerPixel(screenSize.y);
    return {Position.x + (screen.x - screenSize.x / 2) * perPixel,
            Position.y + (screen.y - screenSize.y / 2) * perPixel, 0};
}

}  // namespace Engine
