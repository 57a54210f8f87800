// An audio device opened on its first real use rather than at start-up: opening the sound card takes
// several milliseconds that the first frame need not wait for, and the first sound is only asked for
// once the menu is on screen. Until then there are no voices, so the voice calls have nothing to do.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class DeferredAudioDevice final : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    explicit DeferredAudioDevice(Opener open) : m_Open(std::move(open)) {}

    bool IsOpen() const { return m_Device != nullptr; }

    bool IsSilent() const override { return Device().IsSilent(); }
    std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string& error) override {
        return Device().Decode(bytes, error);
    }
    std::shared_ptr<AudioClip> OpenStream(std::string_view bytes, std::string& error) override {
        return Device().OpenStream(bytes, error);
    }
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        return Device().Play(clip, loop, volume);
    }
    void SetVolume(Voice voice, float volume) override {
        if (m_Device) m_Device->SetVolume(voice, volume);
    }
    void Pause(Voice voice) override {
        if (m_Device) m_Device->Pause(voice);
    }
    void Resume(Voice voice) override {
        if (m_Device) m_Device->Resume(voice);
    }
    void Stop(Voice voice) override {
        if (m_Device) m_Device->Stop(voice);
    }
    bool IsPlaying(Voice voice) const override { return m_Device && m_Device->IsPlaying(voice); }
    void Update(float realDt) override {
        if (m_Device) m_Device->Update(realDt);
    }

private:
    AudioDevice& Device() const {
        if (!m_Device) m_Device = m_Open();
        return *m_Device;
    }

    Opener m_Open;
    mutable std::unique_ptr<AudioDevice> m_Device;
};

}  // namespace Engine
