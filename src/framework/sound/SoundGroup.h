// A named family of sounds ("Music", "Sound", "UISound") with its own mute switch, volume and number of
// voices that may play at once; a streamed group's sounds are decoded as they play (long music), not
// whole when loaded. Owned by the SoundManager.
#pragma once

#include <string>

namespace Framework {

class SoundGroup {
public:
    SoundGroup(std::string name, int agentCount, bool streamed = false)
        : m_Name(std::move(name)), m_AgentCount(agentCount), m_Streamed(streamed) {}

    const std::string& Name() const { return m_Name; }
    int AgentCount() const { return m_AgentCount; }
    bool Streamed() const { return m_Streamed; }
    bool Mute() const { return m_Mute; }
    float Volume() const { return m_Volume; }
    void SetMute(bool mute) { m_Mute = mute; }
    void SetVolume(float volume) { m_Volume = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
    // What a sound at `volumeInGroup` is heard at.
    float Effective(float volumeInGroup) const { return m_Mute ? 0 : m_Volume * volumeInGroup; }

private:
    std::string m_Name;
    int m_AgentCount;
    bool m_Streamed;
    bool m_Mute = false;
    float m_Volume = 1;
};

}  // namespace Framework
