/*
 * Finds the nearest canvas above and derives from it whether this one is a root and which sorting
 * order takes effect.
 */
#include "engine/ui/Canvas.h"

#include "engine/SceneObject.h"

namespace Engine {

namespace {
const Canvas* CanvasAbove(const Canvas& canvas) {
    const SceneObject* parent = canvas.Owner().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::IsRoot() const {
    return CanvasAbove(*this) == nullptr;
}

int Canvas::DrawnSortingOrder() const {
    if (m_OverrideSorting) return m_SortingOrder;
    const Canvas* above = CanvasAbove(*this);
    // A canvas of order 5 without override, under a root of order 2, draws at 2.
    return above ? above->DrawnSortingOrder() : m_SortingOrder;
}

}  // namespace Engine
