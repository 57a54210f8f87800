/*
 * Plays sounds through SDL_mixer, whose functions are looked up at run time and called through one
 * shared table. AudioDevice::Open hands out a deferred device; its first real use runs
 * MixerAudioDevice::Open, which must fill the table before a clip or voice touches it, and falls
 * back to the silent device if that fails. Decode and OpenStream wrap a sound in a clip, and Play
 * starts it in a slot and returns an id made of the slot and its generation. The later voice calls
 * pass that id through Slot, which turns a stale one into -1.
 */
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

// SDL_mixer is loaded when the mixer first opens rather than linked: linked, the library and the codec
// and synthesiser libraries it pulls in were loaded before main and cost several milliseconds of every
// launch, before the window could open.
struct MixerLibrary {
    // decltype only takes the type of each function, so naming it here creates no link dependency,
    // and every pointer keeps the signature the SDL_mixer header declares.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_MusicDuration) MusicDuration = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};

MixerLibrary s_Mixer;  // filled once by LoadMixer; never unloaded

// The pointer type is deduced from the field passed in, so the cast matches that field's
// signature. A name the library lacks leaves the field null.
template <class Function>
bool Bind(void* object, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
    return function != nullptr;
}

// Takes the first library name that loads, then binds until a function is missing. Only full
// success sets `loaded`, so a failed call is tried afresh next time. After a failure some pointers
// may refer to the unloaded library, so call nothing through s_Mixer unless this returned true.
bool LoadMixer(std::string& error) {
    static bool loaded = false;
    if (loaded) return true;
    void* object = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
        if ((object = SDL_LoadObject(name))) break;
    MixerLibrary& m = s_Mixer;
    if (!object || !(Bind(object, "Mix_Init", m.Init) &&
                     Bind(object, "Mix_Quit", m.Quit) &&
                     Bind(object, "Mix_OpenAudio", m.OpenAudio) &&
                     Bind(object, "Mix_CloseAudio", m.CloseAudio) &&
                     Bind(object, "Mix_AllocateChannels", m.AllocateChannels) &&
                     Bind(object, "Mix_QuerySpec", m.QuerySpec) &&
                     Bind(object, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
                     Bind(object, "Mix_FreeChunk", m.FreeChunk) &&
                     Bind(object, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                     Bind(object, "Mix_Volume", m.Volume) &&
                     Bind(object, "Mix_Playing", m.Playing) &&
                     Bind(object, "Mix_Pause", m.Pause) &&
                     Bind(object, "Mix_Resume", m.Resume) &&
                     Bind(object, "Mix_HaltChannel", m.HaltChannel) &&
                     Bind(object, "Mix_LoadMUS_RW", m.LoadMUS_RW) &&
                     Bind(object, "Mix_FreeMusic", m.FreeMusic) &&
                     Bind(object, "Mix_MusicDuration", m.MusicDuration) &&
                     Bind(object, "Mix_PlayMusic", m.PlayMusic) &&
                     Bind(object, "Mix_VolumeMusic", m.VolumeMusic) &&
                     Bind(object, "Mix_PauseMusic", m.PauseMusic) &&
                     Bind(object, "Mix_ResumeMusic", m.ResumeMusic) &&
                     Bind(object, "Mix_HaltMusic", m.HaltMusic) &&
                     Bind(object, "Mix_PlayingMusic", m.PlayingMusic))) {
        // Read the error before unloading, as a further SDL call may replace it.
        error = SDL_GetError();
        if (object) SDL_UnloadObject(object);
        return false;
    }
    loaded = true;
    return true;
}

// Owns its chunk. Freeing a chunk cuts off a channel that still plays it, so the device holds a
// reference for as long as the slot needs it.
class MixerClip final : public AudioClip {
public:
    explicit MixerClip(Mix_Chunk* chunk) : m_Chunk(chunk) {}
    ~MixerClip() override { s_Mixer.FreeChunk(m_Chunk); }
    Mix_Chunk* Chunk() const { return m_Chunk; }
    float Length() const override {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The chunk was converted to the device's output format when loaded, so its byte count is
        // divided by the output rate, not the file's. At 44100 Hz, 16 bits and 2 channels a sample
        // takes 4 bytes, so 352800 bytes last 352800 / 176400 = 2 seconds.
        if (!s_Mixer.QuerySpec(&frequency, &format, &channels) || frequency == 0) return 0;
        int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        return static_cast<float>(m_Chunk->alen) / static_cast<float>(bytesPerSample * frequency);
    }

private:
    Mix_Chunk* m_Chunk;
};

// Keeps its own copy of the file, because the SDL memory reader only points at the bytes. The
// destructor body frees the music before the members go, so the bytes outlive their reader.
// Copying is deleted because two copies would free the same music.
class MixerStream final : public AudioClip {
public:
    explicit MixerStream(std::string_view bytes) : m_Bytes(bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(m_Bytes.data(), static_cast<int>(m_Bytes.size()));
        // The 1 makes the loader close the reader, also on failure. A failure leaves the music
        // null, which OpenStream checks.
        m_Music = rw ? s_Mixer.LoadMUS_RW(rw, 1) : nullptr;
    }
    ~MixerStream() override {
        if (m_Music) s_Mixer.FreeMusic(m_Music);
    }
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    Mix_Music* Music() const { return m_Music; }
    float Length() const override {
        // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
        return m_Music ? static_cast<float>(std::max(0.0, s_Mixer.MusicDuration(m_Music))) : 0;
    }

private:
    const std::string m_Bytes;  // the music reads its file from here while it plays
    Mix_Music* m_Music = nullptr;
};

// Maps 0..1 to the mixer's 0..128, rounding down: 0.5 gives 64. The clamp also matters below zero,
// since the mixer takes a negative volume as a query and changes nothing.
int ToMixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool silent) {
    if (silent) return std::make_unique<SilentAudioDevice>();
    // The opener must return a device, because the deferred device dereferences the result
    // unchecked. Whichever device it returns is kept, so a failed mixer is not tried again by that
    // object.
    return std::make_unique<DeferredAudioDevice>([]() -> std::unique_ptr<AudioDevice> {
        std::string error;
        if (auto mixer = MixerAudioDevice::Open(error)) return mixer;
        Log::Warning("No audio device ({0}); the game plays silently.", error);
        return std::make_unique<SilentAudioDevice>();
    });
}

// Acquires the library, the audio subsystem and the output device in that order; a later failure
// undoes the earlier steps except the library, which stays loaded.
std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (!LoadMixer(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    s_Mixer.Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // A buffer of 1024 samples at 44100 Hz holds about 23 ms of sound. A smaller one lowers the
    // delay but must be refilled more often.
    if (s_Mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        s_Mixer.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channels are numbered 0 to VoiceCount - 1, so a channel number serves directly as its slot.
    s_Mixer.AllocateChannels(VoiceCount);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

// Playback stops first, then the held clips are released while the mixer is still open, since
// their destructors call into it. Closing comes last.
MixerAudioDevice::~MixerAudioDevice() {
    s_Mixer.HaltChannel(-1);
    s_Mixer.HaltMusic();
    for (auto& clip : m_Playing) clip.reset();
    s_Mixer.CloseAudio();
    s_Mixer.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::Decode(std::string_view bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? s_Mixer.LoadWAV_RW(rw, 1) : nullptr;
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
    // The clip's type selects the path; a null clip or one from another kind of device matches
    // neither cast and gets NoVoice.
    if (auto* stream = dynamic_cast<const MixerStream*>(clip.get())) {
        // The two loop counts differ: for music 1 means play once, while for a channel 0 means no
        // repeats. In both, -1 repeats without end.
        if (s_Mixer.PlayMusic(stream->Music(), loop ? -1 : 1) != 0) return NoVoice;
        s_Mixer.VolumeMusic(ToMixerVolume(volume));
        return Started(StreamSlot, clip);
    }
    auto* mixerClip = dynamic_cast<const MixerClip*>(clip.get());
    if (!mixerClip) return NoVoice;
    // The first -1 asks for any free channel and the last sets no time limit. The result is -1
    // when all channels are busy.
    int channel = s_Mixer.PlayChannelTimed(-1, mixerClip->Chunk(), loop ? -1 : 0, -1);
    if (channel < 0 || channel >= VoiceCount) return NoVoice;
    // A channel keeps the volume of its previous sound, so each start must set its own.
    s_Mixer.Volume(channel, ToMixerVolume(volume));
    return Started(channel, clip);
}

// Call only after playback has started: the assignment may free the slot's previous clip. With 33
// slots, the first sound in slot 5 gets 1 * 33 + 5 = 38 and the next 71. Generations start at 1,
// so an id is never NoVoice.
AudioDevice::Voice MixerAudioDevice::Started(int slot, const std::shared_ptr<AudioClip>& clip) {
    m_Playing[slot] = clip;
    return ++m_Generation[slot] * SlotCount + slot;
}

// Reverses Started: 38 gives slot 5 and generation 1, and is stale once the slot reaches
// generation 2. The mixer is asked last, as a sound may have ended by itself. A paused sound still
// counts as playing, so it can be resumed.
int MixerAudioDevice::Slot(Voice voice) const {
    if (voice < 0) return -1;
    int slot = static_cast<int>(voice % SlotCount);
    if (m_Generation[slot] != voice / SlotCount) return -1;
    return (slot == StreamSlot ? s_Mixer.PlayingMusic() : s_Mixer.Playing(slot)) ? slot : -1;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    // The stream slot is tested first because it is also >= 0 but is no channel. A stale voice's
    // -1 must not reach the channel calls here and below, where it means every channel.
    if (int s = Slot(voice); s == StreamSlot)
        s_Mixer.VolumeMusic(ToMixerVolume(volume));
    else if (s >= 0)
        s_Mixer.Volume(s, ToMixerVolume(volume));
}

void MixerAudioDevice::Pause(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        s_Mixer.PauseMusic();
    else if (s >= 0)
        s_Mixer.Pause(s);
}

void MixerAudioDevice::Resume(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        s_Mixer.ResumeMusic();
    else if (s >= 0)
        s_Mixer.Resume(s);
}

void MixerAudioDevice::Stop(Voice voice) {
    if (int s = Slot(voice); s == StreamSlot)
        s_Mixer.HaltMusic();
    else if (s >= 0)
        s_Mixer.HaltChannel(s);
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    return Slot(voice) >= 0;
}

}  // namespace Engine
