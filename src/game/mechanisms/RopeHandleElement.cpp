/*
 * Turns pointer events into a single rope cut. Click, enter and exit cut unconditionally, while a
 * drag must first pass the angle test against the rope's current direction; all of them end in
 * CutRope, which checks the stage.
 */
#include "game/mechanisms/RopeHandleElement.h"

#include <cmath>

namespace GameMain {

bool RopeHandleElement::DragCuts(Engine::Vec2 delta, Engine::Vec2 ropeDirection) {
    // A zero vector has no direction to compare.
    if (delta.SqrLength() == 0 || ropeDirection.SqrLength() == 0) return false;
    // A drag at 45 degrees as the pointer measures it may come out a hair below; it still does not cut.
    constexpr float Rounding = 0.0006f;
    const float angle = std::fabs(Engine::Vec2::SignedAngle(delta, ropeDirection));
    // The second test accepts the opposite way: 170 degrees is 10 from the reverse and cuts, 90
    // does not.
    return angle < CutAngle - Rounding || 180 - angle < CutAngle - Rounding;
}

void RopeHandleElement::OnPointerClick(const Engine::PointerEventData&) {
    CutRope();
}

void RopeHandleElement::OnPointerEnter(const Engine::PointerEventData&) {
    CutRope();
}

void RopeHandleElement::OnPointerExit(const Engine::PointerEventData&) {
    CutRope();
}

void RopeHandleElement::OnDrag(const Engine::PointerEventData& data) {
    const GameMain::RopeElement* rope = m_RopeElement.Get();
    if (rope && DragCuts(data.Delta, rope->RopeDirection())) CutRope();
}

void RopeHandleElement::CutRope() {
    GameMain::RopeElement* rope = m_RopeElement.Get();
    // One gesture can raise several of these events; the stage check lets only the first cut and
    // notify.
    if (!rope || rope->Stage() != RopeStage::NoCut) return;
    rope->Cut();
    NotifyHandleTip();
}

}  // namespace GameMain
