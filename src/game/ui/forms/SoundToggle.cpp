/*
 * Keeps a switch's picture in step with the mute state of its sound groups. OnEnable reads that
 * state into m_On; a click flips m_On, writes it to every group and redraws through Show.
 */
#include "game/ui/forms/SoundToggle.h"

#include "engine/SceneObject.h"
#include "game/shell/GameEntry.h"
#include "game/ui/SoundExtension.h"

namespace GameMain {

Framework::SoundManager* SoundToggle::Sounds() {
    auto* service = dynamic_cast<SoundService*>(GameEntry::Sound());
    return service ? &service->Manager() : nullptr;
}

void SoundToggle::OnCreate() {
    m_Handlers.Add("OnClickToggle", [this] { OnClickToggle(); });
}

void SoundToggle::OnEnable() {
    Framework::SoundManager* sounds = Sounds();
    // A missing sound service or an empty group list counts as on.
    m_On = !(sounds && !m_Groups.empty() && SoundExtension::IsMuted(*sounds, m_Groups.front()));
    Show();
}

void SoundToggle::OnClickToggle() {
    Framework::SoundManager* sounds = Sounds();
    if (!sounds) return;
    m_On = !m_On;
    for (const std::string& group : m_Groups) SoundExtension::Mute(*sounds, group, !m_On);
    Show();
    // Comes after the unmuting, which could otherwise silence it.
    if (m_On && m_OnSound > 0) SoundExtension::PlayUISound(*sounds, m_OnSound);
}

void SoundToggle::Show() {
    if (m_Background) (m_On ? m_OnLook : m_OffLook).ApplyTo(*m_Background);
    if (m_OffMark) m_OffMark->SetActive(!m_On);
}

}  // namespace GameMain
