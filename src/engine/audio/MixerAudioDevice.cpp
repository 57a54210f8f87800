#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/audio/DeferredAudioDevice.h"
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

class MixerStream final : public AudioClip {
public:
    explicit MixerStream(std::string_view bytes) : m_Bytes(bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
        m_Music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    }
    ~MixerStream() override {
        if (m_Music) Mix_FreeMusic(m_Music);
    }
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    Mix_Music* Music() const { return m_Music; }
    float Length() const override {
        return m_Music ? static_cast<float>(std::max(0.0, Mix_MusicDuration(m_Music))) : 0;
    }

private:
    const std::string m_Bytes;  // the music reads its file from here while it plays
    Mix_Music* m_Music = nullptr;
};

int ToMixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool silent) {
    if (silent) return std::make_unique<SilentAudioDevice>();
    return std::make_unique<DeferredAudioDevice>([]() -> std::unique_ptr<AudioDevice> {
        std::string error;
        if (auto mixer = MixerAudioDevice::Open(error)) return mixer;
        Log::Warning("No audio device ({0}); the game plays silently.", error);
        return std::make_unique<SilentAudioDevice>();
    });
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
    Mix_HaltMusic();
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

std::shared_ptr<AudioClip> MixerAudioDevice::OpenStream(std::string_view bytes, std::string& error) {
    auto stream = std::make_shared<MixerStream>(bytes);
    if (!stream->Music()) {
        error = Mix_GetError();
        return nullptr;
    }
    return stream;
}

AudioDevice::Voice MixerAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (auto* stream = dynamic_cast<const MixerStream*>(clip.get())) {
        if (Mix_PlayMusic(stream->Music(), loop ? -1 : 1) != 0) return NoVoice;
        Mix_VolumeMusic(ToMixerVolume(volume));
        return Started(StreamSlot, clip);
    }
    auto* mixerClip = dynamic_cast<const MixerClip*>(clip.get());
    if (!mixerClip) return NoVoice;
    int channel = Mix_PlayChannel(-1, mixerClip->Chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= VoiceCount) return NoVoice;
    Mix_Volume(channel, ToMixerVolume(volume));
    return Started(channel, clip);
}

AudioDevice::Voice MixerAudioDevice::Started(int slot, const std::shared_ptr<AudioClip>& clip) {
    m_Playing[slot] = clip;
    return ++m_Generation[slot] * SlotCount + slot;
}

int MixerAudioDevice::Slot(Voice voice) const {
    if (voice < 0) return -1;
    int slot = static_cast<int>(voice % SlotCount);
    if (m_Generation[slot] != voice / SlotCount) return -1;
    return (slot == StreamSlot ? Mix_PlayingMusic() : Mix_Playing(slot)) ? slot : -1;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (int s = Slot(voice); s == StreamSlot)
        Mix_VolumeMusic(ToMixerVolume(volume));
    else if (s >= 0)
        Mix_Volume(s, ToMixerVolume(volume));
}

void MixerAudioDevice::Pause(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        Mix_PauseMusic();
    else if (s >= 0)
        Mix_Pause(s);
}

void MixerAudioDevice::Resume(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        Mix_ResumeMusic();
    else if (s >= 0)
        Mix_Resume(s);
}

void MixerAudioDevice::Stop(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        Mix_HaltMusic();
    else if (s >= 0)
        Mix_HaltChannel(s);
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    return Slot(voice) >= 0;
}

}  // namespace Engine
