// Cuts everything drawn on its object and below it to the object's rectangle, and lets the pointer reach
// only the parts that show; a mask inside a mask cuts to where both overlap. A component of UI objects
// (a scroll list's viewport, say), no fields; the UISystem applies it.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ui/UILayout.h"

namespace Engine {

class RectMask final : public Component {
public:
    // What a mask on an element of `frame` lets through inside the cut of the masks above it (none: no
    // mask above), in screen pixels, origin lower-left. The drawing is scissored along the screen's axes,
    // so a turned element masks to its bounding box; the result may be empty, never negative.
    static Rect Clip(const UIFrame& frame, const std::optional<Rect>& above);
    // Whether a screen point falls inside a clip as a pixel would: left and bottom edges in, right and top
    // edges out.
    static bool Shows(const Rect& clip, Vec2 screenPoint);

    std::string_view TypeName() const override { return "RectMask"; }
};

}  // namespace Engine
