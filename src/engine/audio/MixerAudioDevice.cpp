#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/SilentAudioDevice.h"

namespace Engine {

namespace {

class MixerClip final : public AudioClip {
public:
    explicit MixerClip(Mix_Chunk* chunk) : m_Chunk(chunk) {}
    ~MixerClip() override { Mix_FreeChunk(m_Chunk); }
    Mix_Chunk* Chunk() const { return m_Chunk; }
    float Length() const override {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency == 0) return 0;
        int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        return static_cast<float>(m_Chunk->alen) / static_cast<float>(bytesPerSample * frequency);
    }

private:
    Mix_Chunk* m_Chunk;
};

int ToMixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool silent) {
    if (!silent) {
        std::string error;
        if (auto mixer = MixerAudioDevice::Open(error)) return mixer;
        Log::Warning("No audio device ({0}); the game plays silently.", error);
    }
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(VoiceCount);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& clip : m_Playing) clip.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::Decode(std::string_view bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_shared<MixerClip>(chunk);
}

AudioDevice::Voice MixerAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    auto* mixerClip = dynamic_cast<const MixerClip*>(clip.get());
    if (!mixerClip) return NoVoice;
    int channel = Mix_PlayChannel(-1, mixerClip->Chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= VoiceCount) return NoVoice;
    Mix_Volume(channel, ToMixerVolume(volume));
    m_Playing[channel] = clip;
    return ++m_Generation[channel] * VoiceCount + channel;
}

int MixerAudioDevice::Channel(Voice voice) const {
    if (voice < 0) return -1;
    int channel = static_cast<int>(voice % VoiceCount);
    return m_Generation[channel] == voice / VoiceCount && Mix_Playing(channel) ? channel : -1;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (int c = Channel(voice); c >= 0) Mix_Volume(c, ToMixerVolume(volume));
}

void MixerAudioDevice::Pause(Voice voice) {
    if (int c = Channel(voice); c >= 0) Mix_Pause(c);
}

void MixerAudioDevice::Resume(Voice voice) {
    if (int c = Channel(voice); c >= 0) Mix_Resume(c);
}

void MixerAudioDevice::Stop(Voice voice) {
    if (int c = Channel(voice); c >= 0) Mix_HaltChannel(c);
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    return Channel(voice) >= 0;
}

}  // namespace Engine
