// The audio device on SDL_mixer: one mixer channel per voice, and the mixer's music player for the one
// stream. Opened by AudioDevice::Open; owns the mixer for its lifetime.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int VoiceCount = 32;

    // None, with the reason in `error`, when no audio device opens.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    bool IsSilent() const override { return false; }
    std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string& error) override;
    std::shared_ptr<AudioClip> OpenStream(std::string_view bytes, std::string& error) override;
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void SetVolume(Voice voice, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

private:
    // Voices name a slot: the mixer channels, then the music player.
    static constexpr int StreamSlot = VoiceCount;
    static constexpr int SlotCount = VoiceCount + 1;

    MixerAudioDevice() = default;
    int Slot(Voice voice) const;
    Voice Started(int slot, const std::shared_ptr<AudioClip>& clip);

    long long m_Generation[SlotCount] = {};
    std::shared_ptr<AudioClip> m_Playing[SlotCount];  // keeps each slot's sound alive while it plays
};

}  // namespace Engine
