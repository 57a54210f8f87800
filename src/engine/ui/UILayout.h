// The rectangle and screen mapping of UI objects, computed top-down from a root canvas: a root covers the
// screen at its scaler's scale, and each child is placed inside its parent by its RectTransform.
// Stateless; every answer is computed from the hierarchy as it stands.
#pragma once

#include <optional>

#include "engine/Math.h"

namespace Engine {

class SceneObject;

struct UIFrame {
    Rect Local;     // the element's rectangle in its own frame (origin at its pivot), canvas units
    Mat4 ToScreen;  // its own frame to screen pixels, origin lower-left
};

class UILayout {
public:
    // The frame of a root canvas object on a screen `screenSize` pixels big.
    static UIFrame Root(const SceneObject& root, Vec2 screenSize);
    // The frame of `child` inside its parent's frame.
    static UIFrame Child(const UIFrame& parent, const SceneObject& child);
    // The frame of any object under a root canvas; none when no root canvas is above it.
    static std::optional<UIFrame> Resolve(const SceneObject& object, Vec2 screenSize);

    // A screen point in a frame's local units; none when the frame is squashed flat.
    static std::optional<Vec2> ScreenToLocal(const Mat4& toScreen, Vec2 screenPoint);
    // Screen pixels per local unit along y, for turning pointer movement into canvas units.
    static float PixelsPerUnit(const Mat4& toScreen);
};

}  // namespace Engine
