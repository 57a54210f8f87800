/*
 * Derives an element's size, pivot position and own rectangle from the parent's rectangle on each
 * call, storing no result.
 */
#include "engine/ui/RectTransform.h"

namespace Engine {

void RectTransform::StretchOverParent() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_AnchoredPosition = {};
    m_SizeDelta = {};
}

Vec2 RectTransform::SizeIn(const Rect& parent) const {
    // Across a parent 400 wide, anchors 0 and 1 with a delta of -20 give 380; equal anchors leave
    // the delta alone as the size.
    return {parent.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
            parent.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
}

Vec2 RectTransform::PivotPositionIn(const Rect& parent) const {
    // The anchors' box in the parent, then the pivot's share of it, then the authored offset.
    Vec2 min{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    Vec2 max{parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y};
    Vec2 reference{Lerp(min.x, max.x, m_Pivot.x), Lerp(min.y, max.y, m_Pivot.y)};
    return reference + m_AnchoredPosition;
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    Vec2 size = SizeIn(parent);
    // The pivot is the origin, so width 100 with pivot 0.5 starts at -50.
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

}  // namespace Engine
