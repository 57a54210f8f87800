// An audio device that plays nothing but keeps every voice's state and length, so sound logic behaves
// the same without a sound card (CI, --headless).
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class SilentAudioDevice final : public AudioDevice {
public:
    static constexpr int VoiceCount = 32;

    bool IsSilent() const override { return true; }
    std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string& error) override;
    std::shared_ptr<AudioClip> OpenStream(std::string_view bytes, std::string& error) override;
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void SetVolume(Voice voice, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void Update(float realDt) override;

    // The volume a live voice was last given, or -1; for tests of fades.
    float VolumeOf(Voice voice) const;
    // Whether a stream plays now; for tests of what is streamed.
    bool PlayingStream() const;

private:
    struct Slot {
        long long Generation = 0;
        bool Busy = false, Paused = false, Loop = false, Stream = false;
        float Volume = 0, Remaining = 0;
    };
    Slot* Find(Voice voice);
    const Slot* Find(Voice voice) const;

    Slot m_Slots[VoiceCount];
};

}  // namespace Engine
