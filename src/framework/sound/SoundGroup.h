// A named family of sounds ("Music", "Sound", "UISound") with its own mute switch, volume and number of
// voices that may play at once. Owned by the SoundManager.
#pragma once

#include <string>

namespace Framework {

class SoundGroup {
public:
    SoundGroup(std::string name, int agentCount) : m_Name(std::move(name)), m_AgentCount(agentCount) {}

    const std::string& Name() const { return m_Name; }
    int AgentCount() const { return m_AgentCount; }
    bool Mute() const { return m_Mute; }
    float Volume() const { return m_Volume; }
    void SetMute(bool mute) { m_Mute = mute; }
    void SetVolume(float volume) { m_Volume = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
    // What a sound at `volumeInGroup` is heard at.
    float Effective(float volumeInGroup) const { return m_Mute ? 0 : m_Volume * volumeInGroup; }

private:
    std::string m_Name;
    int m_AgentCount;
    bool m_Mute = false;
    float m_Volume = 1;
};

}  // namespace Framework
