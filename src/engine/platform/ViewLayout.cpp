/*
 * Fit places the view in the drawable, and the other methods convert points against that result. A
 * window point is scaled to pixels, flipped to y up and shifted by the view's corner; ViewToWindow
 * undoes these steps in reverse order, so the two must change together.
 */
#include "engine/platform/ViewLayout.h"

namespace Engine {

ViewLayout ViewLayout::Fit(Vec2 windowSize, Vec2 drawableSize, float aspect) {
    ViewLayout layout{windowSize, drawableSize, {0, 0, drawableSize.x, drawableSize.y}};
    if (aspect <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return layout;
    // Whole pixels, so the view never samples half a pixel of the bars.
    float height = std::floor(std::min(drawableSize.y, drawableSize.x / aspect));
    // A 1000 x 700 drawable at aspect 1.5 gets height 666 (from 666.67), width 999 and its corner
    // at (0, 17).
    float width = std::floor(std::min(drawableSize.x, height * aspect + 0.5f));
    layout.View = {std::floor((drawableSize.x - width) / 2), std::floor((drawableSize.y - height) / 2), width,
                   height};
    return layout;
}

Vec2 ViewLayout::PixelsPerWindowUnit() const {
    // An empty window has no ratio to take; a scale of 1 avoids dividing by zero.
    if (WindowSize.x <= 0 || WindowSize.y <= 0) return {1, 1};
    return {DrawableSize.x / WindowSize.x, DrawableSize.y / WindowSize.y};
}

Vec2 ViewLayout::WindowToView(Vec2 windowPoint) const {
    Vec2 scale = PixelsPerWindowUnit();
    Vec2 pixel{windowPoint.x * scale.x, DrawableSize.y - windowPoint.y * scale.y};
    return {pixel.x - View.x, pixel.y - View.y};
}

Vec2 ViewLayout::ViewToWindow(Vec2 viewPoint) const {
    Vec2 scale = PixelsPerWindowUnit();
    Vec2 pixel{viewPoint.x + View.x, viewPoint.y + View.y};
    return {pixel.x / scale.x, (DrawableSize.y - pixel.y) / scale.y};
}

Vec2 ViewLayout::Normalize(Vec2 viewPoint) const {
    if (View.width <= 0 || View.height <= 0) return {};
    return {viewPoint.x / View.width, viewPoint.y / View.height};
}

bool ViewLayout::Contains(Vec2 viewPoint) const {
    // The far edges are outside: in a view 999 wide, x = 998.5 is in and 999 is not.
    return viewPoint.x >= 0 && viewPoint.y >= 0 && viewPoint.x < View.width && viewPoint.y < View.height;
}

}  // namespace Engine
