/*
 * Computes where UI objects lie by carrying a frame, a local rectangle and a matrix to the screen,
 * from the root canvas down. Resolve climbs to the root by recursion and applies Child on the way
 * back. The last two functions use the resulting matrix to turn pointer positions and distances
 * into local units.
 */
#include "engine/ui/UILayout.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

UIFrame UILayout::Root(const SceneObject& root, Vec2 screenSize) {
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ScaleFactor(screenSize) : 1;
    // A 1920 by 1080 screen at scale 2 gives a root of 960 by 540 units, centred on its origin.
    Vec2 size = screenSize / scale;
    Mat4 toScreen = Mat4::TRS(Vec3(screenSize / 2), {}, Vec3{scale, scale, 1});
    return {{-size.x / 2, -size.y / 2, size.x, size.y}, toScreen};
}

UIFrame UILayout::Child(const UIFrame& parent, const SceneObject& child) {
    const Transform& t = child.GetTransform();
    const RectTransform* rect = child.GetComponent<RectTransform>();
    Vec3 scale = t.LocalScale();
    // Without a RectTransform the child shares its parent's rectangle; its rotation and scale
    // count, its local position does not.
    if (!rect) return {parent.Local, parent.ToScreen * Mat4::TRS({}, t.LocalRotation(), scale)};
    scale = scale * rect->FeedbackScale();
    Vec3 pivot(rect->PivotPositionIn(parent.Local));
    return {rect->LocalRectIn(parent.Local), parent.ToScreen * Mat4::TRS(pivot, t.LocalRotation(), scale)};
}

std::optional<UIFrame> UILayout::Resolve(const SceneObject& object, Vec2 screenSize) {
    const SceneObject* parent = object.Parent();
    if (!parent) {
        if (!object.GetComponent<Canvas>()) return std::nullopt;
        return Root(object, screenSize);
    }
    std::optional<UIFrame> above = Resolve(*parent, screenSize);
    if (!above) return std::nullopt;
    return Child(*above, object);
}

std::optional<Vec2> UILayout::ScreenToLocal(const Mat4& m, Vec2 p) {
    // Inverts the matrix's x and y part only. With scale 2 and translation (960, 540), screen
    // point (1060, 540) becomes (50, 0).
    float a = m.m[0], b = m.m[1], c = m.m[4], d = m.m[5];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float x = p.x - m.m[12], y = p.y - m.m[13];
    return Vec2{(d * x - c * y) / det, (a * y - b * x) / det};
}

float UILayout::PixelsPerUnit(const Mat4& m) {
    // The length of the transformed y axis, so rotation does not change it.
    return std::hypot(m.m[4], m.m[5]);
}

}  // namespace Engine
