/*
 * Runs a pin that is pulled out once. A drag or tap passes CanPull and starts the slide; its end
 * calls OnOpen, while a blocking contact on the way turns it into a bounce to the origin. The
 * state stays Close until the slide completes, so a bounced bolt can be pulled again.
 */
#include "game/mechanisms/BoltElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void BoltElement::OnCreate() {
    m_Transform = &GetTransform();
    m_State = BoltState::Close;
    m_OriginPosition = m_Transform->Position();
    m_OriginRotation = m_Transform->Rotation();
    m_BoltDirection = m_OriginRotation * Engine::Vec3{0, 1, 0};
    m_TargetPosition = m_OriginPosition + m_BoltDirection.Normalized() * OpenDistance;
    m_BoltLength = m_SpriteRenderer ? m_SpriteRenderer->Size().y : 0.0f;
}

void BoltElement::OnDestroy() {
    m_Slide.Stop(GetTransform());
}

void BoltElement::OnDrag(const Engine::PointerEventData& data) {
    if (!CanPull() || data.Delta.SqrLength() == 0) return;
    // Exactly sideways still counts: for a bolt pointing up, a drag at 90 degrees pulls it and one
    // at 91 does not.
    if (BoltSlide::DragAngle(data.Delta, m_BoltDirection) <= 90) Pull();
}

void BoltElement::OnPointerClick(const Engine::PointerEventData&) {
    if (CanPull()) Pull();
}

void BoltElement::Pull() {
    // Without a positive speed the slide would never end: a data fault, and the bolt stays shut.
    if (GetMoveSpeed() <= 0) {
        Engine::Log::Error("Bolt '{0}' has no positive move speed.", Owner().Name());
        return;
    }
    // Sent as the slide starts, so a pull that is blocked later has already been notified.
    NotifyHandleTip();
    DoMoveToOpen();
}

void BoltElement::DoMoveToOpen() {
    m_Slide.SlideTo(*m_Transform, m_TargetPosition, GetMoveSpeed(), [this] { OnOpen(); });
}

void BoltElement::OnOpen() {
    m_State = BoltState::Open;
    // Listeners of the event below find the bolt already open and inactive.
    Owner().SetActive(false);
    ElementContact::Publish<CommonBoltElementEventArgs>(*this);
}

void BoltElement::OnTriggerEnter(Engine::Collider& other) {
    // The shaking test keeps a second contact on the way back from restarting the bounce.
    if (!m_Slide.IsMoving() || m_Slide.IsShaking() || !other.Owner().CompareTag(BoltSlide::BlockingTag))
        return;
    // Only an opening slide moves a bolt, so the way back always leads to its origin.
    m_Slide.Bounce(*m_Transform, m_OriginRotation, m_OriginPosition, BounceTime, Engine::TweenUpdate::Physics,
                   m_ParticleSystem.Get());
}

}  // namespace GameMain
