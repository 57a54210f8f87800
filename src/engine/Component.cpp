/*
 * Forwards a component's requests to its owner, and through the owner to the World and its
 * scheduler, which runs the sequences and delayed calls. Each scheduler call but Stop passes this
 * component, so entries can be found and ended per component. SetEnabled and StartSequence test
 * for an owner; the other methods dereference it at once and need an attached component.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return m_Owner->GetTransform();
}

World& Component::GetWorld() const {
    return m_Owner->GetWorld();
}

const Time& Component::GetTime() const {
    return m_Owner->GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_Enabled) return;
    m_Enabled = enabled;
    // Until these conditions all hold only the flag changes; the owner is not told.
    if (m_Owner && m_Owner->IsLive() && m_Created && m_Owner->ActiveInHierarchy())
        m_Owner->SetListening(*this, enabled);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // The owner is tested first because GetTime and GetWorld below go through it.
    if (!m_Owner || !m_Owner->ActiveInHierarchy() || IsDestroying()) {
        Log::Warning("Sequence not started: '{0}' is not active.", m_Owner ? m_Owner->Name() : "?");
        return {};
    }
    const Time& time = GetTime();
    return GetWorld().GetScheduler().Start(*this, std::move(sequence), time.GameTime, time.FrameCount);
}

void Component::StopSequence(SequenceHandle handle) {
    GetWorld().GetScheduler().Stop(handle);
}

void Component::StopAllSequences() {
    GetWorld().GetScheduler().StopAll(*this);
}

void Component::Invoke(std::string_view key, double delay, std::function<void()> call) {
    // The due time is absolute: at game time 10 a delay of 2 gives 12. Interval 0 means a single
    // call.
    GetWorld().GetScheduler().Invoke(*this, key, GetTime().GameTime + delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string_view key, double delay, double interval,
                                std::function<void()> call) {
    GetWorld().GetScheduler().Invoke(*this, key, GetTime().GameTime + delay, interval, std::move(call));
}

void Component::CancelInvoke(std::string_view key) {
    GetWorld().GetScheduler().Cancel(*this, key);
}

void Component::CancelAllInvokes() {
    GetWorld().GetScheduler().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view key) const {
    return GetWorld().GetScheduler().IsInvoking(*this, key);
}

}  // namespace Engine
