// Where the letterboxed view sits in a window, and how window points map into it and back.
// A plain value: the Window recomputes it whenever its size changes; tests build it directly.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct ViewLayout {
    Vec2 WindowSize;    // in window units, the space mouse and touch events report in
    Vec2 DrawableSize;  // in pixels; larger than WindowSize on a high-DPI screen
    Rect View;          // the view inside the drawable, in pixels, origin lower-left

    // Centres the largest view of `aspect` (width / height) that fits the drawable; aspect <= 0 fills it.
    static ViewLayout Fit(Vec2 windowSize, Vec2 drawableSize, float aspect);

    Vec2 ViewSize() const { return {View.width, View.height}; }
    // A window point (origin top-left, y down) to view pixels (origin lower-left, y up) and back.
    Vec2 WindowToView(Vec2 windowPoint) const;
    Vec2 ViewToWindow(Vec2 viewPoint) const;
    // View pixels to 0..1 across the view (outside the view falls outside 0..1).
    Vec2 Normalize(Vec2 viewPoint) const;
    bool Contains(Vec2 viewPoint) const;

private:
    Vec2 PixelsPerWindowUnit() const;
};

}  // namespace Engine
