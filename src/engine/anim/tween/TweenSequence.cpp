/*
 * Turns each building call into a request to the manager with a start time, and returns the handle
 * so calls can be chained. On a handle without a manager the calls add nothing.
 */
#include "engine/anim/tween/TweenSequence.h"

#include "engine/anim/tween/TweenManager.h"

namespace Engine {

TweenSequence& TweenSequence::Append(const TweenHandle& piece) {
    if (m_Manager) m_Manager->AddPiece(*this, Duration(), piece, false);
    return *this;
}

// LastInsert starts at 0, so joining onto an empty sequence places the piece at its beginning.
TweenSequence& TweenSequence::Join(const TweenHandle& piece) {
    const TweenRecord* r = Configurable();
    if (r) m_Manager->AddPiece(*this, r->LastInsert, piece, false);
    return *this;
}

TweenSequence& TweenSequence::Insert(float time, const TweenHandle& piece) {
    if (m_Manager) m_Manager->AddPiece(*this, time, piece, false);
    return *this;
}

TweenSequence& TweenSequence::Prepend(const TweenHandle& piece) {
    if (m_Manager) m_Manager->AddPiece(*this, 0, piece, true);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (m_Manager) m_Manager->AddInterval(*this, seconds, false);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (m_Manager) m_Manager->AddInterval(*this, seconds, true);
    return *this;
}

// Placed at the current end: with 3 seconds already in, the callback sits at 3.
TweenSequence& TweenSequence::AppendCallback(TweenCall<void()> call) {
    if (m_Manager) m_Manager->AddCallback(*this, Duration(), std::move(call));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, TweenCall<void()> call) {
    if (m_Manager) m_Manager->AddCallback(*this, time, std::move(call));
    return *this;
}

// Also 0 when Configurable gives no record, so 0 alone does not prove the sequence is empty.
float TweenSequence::Duration() const {
    const TweenRecord* r = Configurable();
    return r ? r->Duration : 0;
}

}  // namespace Engine
