/*
 * Slides a pin between the two ends of a track, as often as the player asks. Init works out both
 * rest points from the sizes of track and pin; a drag or tap then goes through Move to DoMoveTo.
 * m_State names the end the pin last rested at and changes only on arrival, which is what lets a
 * blocked pin find its way back.
 */
#include "game/mechanisms/BoltParallelElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

namespace {

BoltParallelState Other(BoltParallelState state) {
    return state == BoltParallelState::Left ? BoltParallelState::Right : BoltParallelState::Left;
}

}  // namespace

void BoltParallelElement::OnCreate() {
    if (!m_Parallel || !m_Bolt) {
        Engine::Log::Error("BoltParallelElement '{0}' needs its track and its pin.", Owner().Name());
        // m_BoltTransform stays null here, and drags, taps and OnDestroy test it, so the element
        // just does not respond.
        return;
    }
    Init();
}

void BoltParallelElement::Init() {
    m_ParallelTransform = &m_Parallel->GetTransform();
    m_BoltTransform = &m_Bolt->GetTransform();
    Engine::Vec3 centre = m_ParallelTransform->Position();
    centre.z -= PinDepth;
    // A track 4 wide puts the rest points 2 - 0.22 = 1.78 from its centre; a pin 2 high hangs 1 -
    // 0.22 = 0.78 along its own down axis.
    const Engine::Vec3 half =
        m_ParallelTransform->Right().Normalized() * (m_Parallel->Size().x * 0.5f - EndInset);
    const Engine::Vec3 hang = -m_BoltTransform->Up().Normalized() * (m_Bolt->Size().y * 0.5f - EndInset);
    m_LeftTargetPosition = centre - half + hang;
    m_RightTargetPosition = centre + half + hang;
    m_BoltDirection = half;
    m_BoltPutOffset = hang;
    m_OriginBoltRotation = m_BoltTransform->Rotation();
    m_BoltTransform->SetPosition(RestPoint(m_State));
}

void BoltParallelElement::OnDestroy() {
    if (m_BoltTransform) m_Slide.Stop(*m_BoltTransform);
}

void BoltParallelElement::OnDrag(const Engine::PointerEventData& data) {
    if (!m_BoltTransform || m_Slide.IsBusy() || PressSpent() || data.Delta.SqrLength() == 0) return;
    const float angle = BoltSlide::DragAngle(data.Delta, m_BoltDirection);
    // The direction points right, so from the left end angles up to 90 degrees count and from the
    // right end those from 90 up; a drag straight across the track is accepted at both.
    const bool towardsTheOtherEnd = m_State == BoltParallelState::Left ? angle <= 90 : angle >= 90;
    if (!towardsTheOtherEnd) return;
    SpendPress();
    Move();
}

void BoltParallelElement::OnPointerClick(const Engine::PointerEventData&) {
    if (m_BoltTransform && !m_Slide.IsBusy()) Move();
}

void BoltParallelElement::Move() {
    if (GetMoveSpeed() <= 0) {
        Engine::Log::Error("BoltParallel '{0}' has no positive move speed.", Owner().Name());
        return;
    }
    NotifyHandleTip();
    DoMoveTo(Other(m_State));
}

void BoltParallelElement::DoMoveTo(BoltParallelState end) {
    m_Slide.SlideTo(*m_BoltTransform, RestPoint(end), GetMoveSpeed(), [this, end] {
        m_State = end;
        ElementContact::Publish<CommonBoltElementEventArgs>(*this);
    });
}

void BoltParallelElement::OnPinTriggerEnter(Engine::Collider& other) {
    if (!m_Slide.IsMoving() || m_Slide.IsShaking() || !other.Owner().CompareTag(BoltSlide::BlockingTag))
        return;
    // Back to the end it left, as long as the way out would take at full speed.
    const Engine::Vec3 back = RestPoint(m_State);
    // A pin stopped 3 units out at speed 10 takes 0.3 seconds to return.
    const float seconds = Engine::Vec3::Distance(m_BoltTransform->Position(), back) / GetMoveSpeed();
    m_Slide.Bounce(*m_BoltTransform, m_OriginBoltRotation, back, seconds, Engine::TweenUpdate::Frame,
                   m_ParticleSystem.Get());
}

}  // namespace GameMain
