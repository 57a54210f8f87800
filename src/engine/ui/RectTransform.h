// Where a UI element sits inside its parent's rectangle: anchors, pivot, anchored position and size delta;
// scale and rotation come from the object's Transform. One per UI object, authored in the form files;
// an object without one covers its parent.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class TypeRegistry;

class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vec2 anchor) { m_AnchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { m_AnchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) { m_AnchorMin = min, m_AnchorMax = max; }
    void SetPivot(Vec2 pivot) { m_Pivot = pivot; }
    void SetAnchoredPosition(Vec2 position) { m_AnchoredPosition = position; }
    void SetSizeDelta(Vec2 sizeDelta) { m_SizeDelta = sizeDelta; }
    // Anchors (0,0)-(1,1), anchored position and size delta (0,0): the element covers its parent.
    void StretchOverParent();

    // The element's size inside a parent rectangle.
    Vec2 SizeIn(const Rect& parent) const;
    // Where the pivot lands in the parent's frame.
    Vec2 PivotPositionIn(const Rect& parent) const;
    // The element's rectangle in its own frame, whose origin is the pivot.
    Rect LocalRectIn(const Rect& parent) const;

    // An extra scale on top of the Transform's, for press feedback that must not fight scale tweens.
    float FeedbackScale() const { return m_FeedbackScale; }
    void SetFeedbackScale(float scale) { m_FeedbackScale = scale; }

    std::string_view TypeName() const override { return "RectTransform"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100, 100};
    float m_FeedbackScale = 1;
};

}  // namespace Engine
