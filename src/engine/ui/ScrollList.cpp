#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void ScrollList::SetTotalCount(int count) {
    m_TotalCount = std::max(0, count);
    // A list that shows nothing yet waits to be filled; one that shows rows follows the new count.
    if (!m_Visible.empty()) Layout(false);
}

void ScrollList::RefillCells(int startIndex) {
    m_Velocity = 0;
    m_Offset = OffsetOfCell(startIndex);
    Layout(true);
}

void ScrollList::RefreshCells() {
    Layout(true);
}

void ScrollList::JumpToCell(int index) {
    m_Velocity = 0;
    m_Offset = OffsetOfCell(index);
    Layout(false);
}

float ScrollList::OffsetOfCell(int index) const {
    return index <= 0 ? 0 : m_PaddingTop + Pitch() * static_cast<float>(index);
}

void ScrollList::OnBeginDrag(const PointerEventData&) {
    m_Dragging = true;
    m_Velocity = 0;
    m_FrameDrag = 0;
}

void ScrollList::OnDrag(const PointerEventData& data) {
    // A finger moving up pulls the later rows into view.
    float drag = data.Delta.y / MeasureViewport().PixelsPerUnit;
    m_FrameDrag += drag;
    m_Offset += drag;
    Layout(false);
}

void ScrollList::OnEndDrag(const PointerEventData&) {
    m_Dragging = false;
    if (!m_Inertia) m_Velocity = 0;
}

void ScrollList::OnScroll(const PointerEventData& data) {
    if (m_Dragging) return;
    // Turning the wheel towards the user brings the later rows up, as a finger pushing up does.
    const float distance = -data.Delta.y * m_WheelStep;
    if (!m_Inertia || !HasDecay()) {
        m_Offset += distance;
        Layout(false);
        return;
    }
    // The speed from which coasting covers exactly `distance`; notches in the same direction add up.
    const float speed = distance * -std::log(m_DecelerationRate);
    m_Velocity = m_Velocity * speed > 0 ? m_Velocity + speed : speed;
}

void ScrollList::OnUpdate() {
    float dt = GetTime().UnscaledDeltaTime;
    if (dt <= 0) return;
    if (m_Dragging) {
        // Smoothed over a few frames, so one uneven frame does not fling the list.
        m_Velocity = Lerp(m_Velocity, m_FrameDrag / dt, std::min(1.0f, dt * 10));
        m_FrameDrag = 0;
        return;
    }
    if (m_Velocity != 0) Coast(dt);
}

void ScrollList::Coast(float dt) {
    const float decay = std::pow(m_DecelerationRate, dt);
    // The distance a speed decaying so covers over dt exactly, so a flick or a notch travels as far at any
    // frame rate.
    m_Offset += HasDecay() ? m_Velocity * (1 - decay) / -std::log(m_DecelerationRate) : m_Velocity * dt;
    m_Velocity *= decay;
    float max = MaxOffset(MeasureViewport().Height);
    if (std::fabs(m_Velocity) < 1 || m_Offset <= 0 || m_Offset >= max) m_Velocity = 0;
    Layout(false);
}

ScrollList::Viewport ScrollList::MeasureViewport() const {
    const UISystem* ui = UISystem::Find(GetWorld());
    std::optional<UIFrame> frame = ui ? UILayout::Resolve(Owner(), ui->ScreenSize()) : std::nullopt;
    if (!frame) return {};
    float pixels = UILayout::PixelsPerUnit(frame->ToScreen);
    return {frame->Local.height, pixels > 1e-6f ? pixels : 1};
}

float ScrollList::MaxOffset(float viewportHeight) const {
    float content = m_PaddingTop + m_PaddingBottom + Pitch() * static_cast<float>(m_TotalCount) - m_Spacing;
    return std::max(0.0f, content - viewportHeight);
}

void ScrollList::Layout(bool refillAll) {
    const float height = MeasureViewport().Height;
    m_Offset = std::clamp(m_Offset, 0.0f, MaxOffset(height));
    int first = 0, last = -1;
    if (m_TotalCount > 0 && height > 0 && Pitch() > 0) {
        // Row i spans [top + i * pitch, top + i * pitch + height] from the content's top edge.
        first =
            std::max(0, static_cast<int>(std::floor((m_Offset - m_PaddingTop - m_CellHeight) / Pitch())) + 1);
        last = std::min(m_TotalCount - 1,
                        static_cast<int>(std::ceil((m_Offset + height - m_PaddingTop) / Pitch())) - 1);
    }
    ReleaseCellsOutside(first, last);
    for (int index = first; index <= last; ++index) {
        if (Cell* cell = CellAt(index)) {
            if (refillAll) Fill(*cell->Object, index);
            continue;
        }
        SceneObject* object = TakeCell();
        if (!object) break;
        m_Visible.push_back({object, index});
        Fill(*object, index);
    }
    for (Cell& cell : m_Visible) Place(*cell.Object, cell.Index);
}

void ScrollList::ReleaseCellsOutside(int first, int last) {
    size_t kept = 0;
    for (Cell& cell : m_Visible) {
        if (!cell.Object) continue;
        if (cell.Index >= first && cell.Index <= last) {
            m_Visible[kept++] = cell;
            continue;
        }
        cell.Object->SetActive(false);
        m_Spare.push_back(cell.Object);
    }
    m_Visible.resize(kept);
}

ScrollList::Cell* ScrollList::CellAt(int index) {
    for (Cell& cell : m_Visible)
        if (cell.Index == index) return &cell;
    return nullptr;
}

SceneObject* ScrollList::TakeCell() {
    while (!m_Spare.empty()) {
        SceneObject* spare = m_Spare.back().Get();
        m_Spare.pop_back();
        if (!spare) continue;
        spare->SetActive(true);
        return spare;
    }
    if (m_Factory) return m_Factory(GetTransform());
    const UISystem* ui = UISystem::Find(GetWorld());
    if (!ui || m_CellTemplate.empty()) {
        Log::Error("Scroll list '{0}' has no cell template to make cells from.", Owner().Name());
        return nullptr;
    }
    return ui->InstantiateTemplate(m_CellTemplate, GetTransform());
}

void ScrollList::Place(SceneObject& cell, int index) {
    RectTransform* rect = cell.GetComponent<RectTransform>();
    if (!rect) rect = &cell.AddComponent<RectTransform>();
    // Rows hang from the top; the cell keeps its own horizontal layout.
    rect->SetAnchors({rect->AnchorMin().x, 1}, {rect->AnchorMax().x, 1});
    rect->SetPivot({rect->Pivot().x, 1});
    rect->SetAnchoredPosition(
        {rect->AnchoredPosition().x, m_Offset - m_PaddingTop - Pitch() * static_cast<float>(index)});
    rect->SetSizeDelta({rect->SizeDelta().x, m_CellHeight});
}

void ScrollList::Fill(SceneObject& cell, int index) {
    for (size_t i = 0; i < cell.Components().size(); ++i)
        if (auto* target = dynamic_cast<IScrollCell*>(cell.Components()[i].get()))
            target->ScrollCellIndex(index);
}

}  // namespace Engine
