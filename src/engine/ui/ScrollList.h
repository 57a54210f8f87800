// A vertical list of many rows that keeps only the visible cells alive: cells are made from one template
// (or a factory), reused as they scroll out of view, and filled by index through ScrollCellIndex on the
// cell's components. Dragged with inertia, turned by the mouse wheel, jumped to a cell at once, refreshed
// on request. A component on
// the list's viewport object; the cells are its children and belong to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/DragHandlers.h"

namespace Engine {

class TypeRegistry;

// Implemented by the components of a cell that show a row.
class IScrollCell {
public:
    virtual ~IScrollCell() = default;
    virtual void ScrollCellIndex(int index) = 0;
};

class ScrollList final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    // Makes one cell under `parent`; none when it cannot. Without a factory, cells are copies of
    // m_CellTemplate made through the UISystem's template source.
    using CellFactory = std::function<SceneObject*(Transform& parent)>;
    void SetCellFactory(CellFactory factory) { m_Factory = std::move(factory); }

    int TotalCount() const { return m_TotalCount; }
    void SetTotalCount(int count);
    // Scrolls to `startIndex` and fills every visible cell anew.
    void RefillCells(int startIndex = 0);
    // Fills the visible cells again, each with the index it shows.
    void RefreshCells();
    // Scrolls at once so that the cell is at the top, as far as the list can scroll.
    void JumpToCell(int index);

    float ScrollOffset() const { return m_Offset; }
    float Velocity() const { return m_Velocity; }
    // The cells alive now, in no particular order.
    struct Cell {
        Ref<SceneObject> Object;
        int Index = -1;
    };
    const std::vector<Cell>& VisibleCells() const { return m_Visible; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    // Each notch moves the list m_WheelStep units, coasting there when the list has inertia; ignored
    // while a drag holds the list.
    void OnScroll(const PointerEventData& data) override;

    std::string_view TypeName() const override { return "ScrollList"; }

protected:
    void OnUpdate() override;

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    struct Viewport {
        float Height = 0;
        float PixelsPerUnit = 1;
    };
    Viewport MeasureViewport() const;
    float Pitch() const { return m_CellHeight + m_Spacing; }
    float MaxOffset(float viewportHeight) const;
    // The offset that puts the cell at the top (the list's top for the first).
    float OffsetOfCell(int index) const;
    void Layout(bool refillAll);
    void ReleaseCellsOutside(int first, int last);
    Cell* CellAt(int index);
    SceneObject* TakeCell();
    void Place(SceneObject& cell, int index);
    static void Fill(SceneObject& cell, int index);
    void Coast(float dt);
    bool HasDecay() const { return m_DecelerationRate > 0 && m_DecelerationRate < 1; }

    std::string m_CellTemplate;
    float m_CellHeight = 200;
    float m_Spacing = 0;
    float m_PaddingTop = 0;
    float m_PaddingBottom = 0;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // share of the speed left after one second of coasting
    float m_WheelStep = 160;            // list units one wheel notch moves
    int m_TotalCount = 0;

    CellFactory m_Factory;
    std::vector<Cell> m_Visible;
    std::vector<Ref<SceneObject>> m_Spare;
    float m_Offset = 0;
    float m_Velocity = 0;
    float m_FrameDrag = 0;
    bool m_Dragging = false;
};

}  // namespace Engine
