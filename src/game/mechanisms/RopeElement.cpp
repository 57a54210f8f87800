/*
 * Stretches a contact volume between a hanging load and its anchor on each update until the rope
 * is cut. Creation finds the load and measures the rest distance that later scaling divides by. A
 * cut changes the stage at once but leaves the tearing to a one-shot callback on the rope's
 * sub-step, whose id is kept so that destruction can withdraw it.
 */
#include "game/mechanisms/RopeElement.h"

#include "engine/SceneObject.h"
#include "engine/physics/RopeCollisionShape.h"

namespace GameMain {

void RopeElement::OnCreate() {
    m_Transform = &GetTransform();
    m_Stage = RopeStage::NoCut;
    if (BaseInteractionElement* load = m_HangElement.Get()) {
        Engine::SceneObject& object = load->Owner();
        auto* shape = object.GetComponent<Engine::RopeCollisionShape>();
        // The phase needs a rope collision shape, so a load authored without one gets it here.
        if (!shape) shape = &object.AddComponent<Engine::RopeCollisionShape>();
        shape->SetPhase(HangPhase);
        m_HangTransform = &load->GetTransform();
        if (Engine::RopeAttachment* attachment = m_RopeAttachment.Get())
            attachment->SetTarget(m_HangTransform.Get());
    }
    m_TriggerTransform = m_Trigger ? &m_Trigger->GetTransform() : nullptr;
    if (m_HangTransform && m_FixedHangTransform)
        m_OriginalDistance =
            Engine::Vec3::Distance(m_HangTransform->Position(), m_FixedHangTransform->Position());
}

void RopeElement::OnUpdate() {
    UpdateTrigger();
}

void RopeElement::OnDestroy() {
    // Covers an element destroyed between its cut and the sub-step that would have torn the rope.
    if (Engine::Rope* rope = m_RopeActor.Get(); rope && m_TearCallback) rope->RemoveSubstepCallback(m_TearCallback);
}

void RopeElement::UpdateTrigger() {
    if (!m_TriggerTransform || !m_HangTransform || !m_FixedHangTransform) return;
    const Engine::Vec3 anchor = m_FixedHangTransform->Position();
    const Engine::Vec3 load = m_HangTransform->Position();
    // Relative to the distance at creation: a rope created at length 2 and now 3 long scales its
    // volume by 1.5 on all axes.
    const Engine::Vec3 d = anchor - load;
    // A rope authored with its load on its anchor has no length to stretch: it keeps its own size.
    const float scale = m_OriginalDistance > 0 ? d.Length() / m_OriginalDistance : 1.0f;
    m_TriggerTransform->SetLocalScale({scale, scale, scale});
    // The volume sits at the midpoint, its up axis turned towards the anchor; RopeDirection reads
    // that axis back.
    m_TriggerTransform->SetPositionAndRotation(
        (anchor + load) * 0.5f, Engine::Quat::FromZ(Engine::Vec2::SignedAngle({0, 1}, d.XY())));
}

Engine::Vec2 RopeElement::RopeDirection() const {
    if (!m_TriggerTransform) return {0, 1};
    return m_TriggerTransform->Up().XY().Normalized();
}

void RopeElement::Cut() {
    if (m_Stage == RopeStage::Cut) return;
    m_Stage = RopeStage::Cut;
    if (Engine::Rope* rope = m_RopeActor.Get()) {
        // The callback runs after Cut has returned, so it goes through a Ref and checks it first.
        const Engine::Ref<RopeElement> self(this);
        m_TearCallback = rope->AddSubstepCallback([self](Engine::Rope& torn, float) {
            if (self) self->CustomTear(torn);
        });
    }
    SetEnabled(false);
    DisableTrigger();
}

void RopeElement::CustomTear(Engine::Rope& rope) {
    const int elements = static_cast<int>(rope.Links().size());
    // With 30 elements the tear is at index 10; constraints are rebuilt only if the tear
    // succeeded.
    if (elements > 0 && rope.Tear(TearIndex(elements))) rope.RebuildConstraints();
    // Removed even when nothing tore, so there is one attempt per cut; the zero id tells OnDestroy
    // nothing is pending.
    rope.RemoveSubstepCallback(m_TearCallback);
    m_TearCallback = 0;
}

}  // namespace GameMain
