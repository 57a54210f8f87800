// The game's sound helpers over the sound manager: the one background music track (started, stopped,
// paused and resumed with one-second fades), sounds and interface sounds by table row, and each sound
// group's mute switch and volume, kept in the settings store.
#pragma once

#include <optional>
#include <string_view>

#include "framework/resource/UserData.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/ISoundService.h"

namespace GameMain {

class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;
    static constexpr int MusicPriority = 64;

    static std::optional<int> PlayMusic(Framework::SoundManager& sound, int musicId,
                                        Framework::UserData userData = {});
    static void StopMusic(Framework::SoundManager& sound);
    static void PauseMusic(Framework::SoundManager& sound);
    static void ResumeMusic(Framework::SoundManager& sound);
    static std::optional<int> PlaySound(Framework::SoundManager& sound, int soundId,
                                        Framework::UserData userData = {});
    static std::optional<int> PlayUISound(Framework::SoundManager& sound, int uiSoundId,
                                          Framework::UserData userData = {});

    static bool IsMuted(Framework::SoundManager& sound, std::string_view soundGroupName);
    static void Mute(Framework::SoundManager& sound, std::string_view soundGroupName, bool mute);
    static float GetVolume(Framework::SoundManager& sound, std::string_view soundGroupName);
    static void SetVolume(Framework::SoundManager& sound, std::string_view soundGroupName, float volume);

    // The serial id of the music PlayMusic started last, while it plays.
    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

private:
    static Framework::SoundGroup* FindGroup(Framework::SoundManager& sound, std::string_view soundGroupName);

    static inline std::optional<int> s_MusicSerialId;
};

// What GameEntry.Sound answers: the shell's music operations, served by SoundExtension.
class SoundService final : public ISoundService {
public:
    explicit SoundService(Framework::SoundManager& sound) : m_Sound(sound) {}
    std::optional<int> PlayMusic(int musicId) override { return SoundExtension::PlayMusic(m_Sound, musicId); }
    void StopMusic() override { SoundExtension::StopMusic(m_Sound); }
    void PauseMusic() override { SoundExtension::PauseMusic(m_Sound); }
    void ResumeMusic() override { SoundExtension::ResumeMusic(m_Sound); }
    Framework::SoundManager& Manager() { return m_Sound; }

private:
    Framework::SoundManager& m_Sound;
};

}  // namespace GameMain
