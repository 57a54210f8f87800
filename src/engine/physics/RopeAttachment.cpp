/*
 * While enabled, the attachment is registered with one rope, and it remembers which: retargeting
 * and removal go to that joined rope, even if GetRope would by then answer another.
 */
#include "engine/physics/RopeAttachment.h"

#include "engine/SceneObject.h"
#include "engine/physics/Rope.h"

namespace Engine {

void RopeAttachment::SetTarget(Transform* target) {
    m_Target = target;
    if (Rope* rope = m_JoinedRope.Get()) rope->Attach(*this);
}

Rope* RopeAttachment::GetRope() const {
    return m_Rope ? m_Rope.Get() : GetComponent<Rope>();
}

void RopeAttachment::OnEnable() {
    Rope* rope = GetRope();
    if (!rope) return;
    m_JoinedRope = rope;
    rope->AddAttachment(*this);
}

void RopeAttachment::OnDisable() {
    if (Rope* rope = m_JoinedRope.Get()) rope->RemoveAttachment(*this);
    m_JoinedRope = nullptr;
}

}  // namespace Engine
