/*
 * Imitates playback with countdowns instead of sound. Decode and OpenStream reduce a file to its
 * length, Play copies that length into a free slot, and Update counts it down and frees the slot.
 * The other voice calls find their slot through Find, which rejects ended or reused voices. Update
 * must be called regularly, or sounds that do not loop never end by themselves.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

class SilentClip final : public AudioClip {
public:
    SilentClip(float length, bool stream) : m_Length(length), m_Stream(stream) {}
    float Length() const override { return m_Length; }
    bool Stream() const { return m_Stream; }

private:
    float m_Length;
    bool m_Stream;
};

// The bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to unsigned first, because
// shifting it by 24 as an int could reach the sign bit.
std::uint32_t ReadLittle32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The length of a RIFF WAVE file from its header; other formats count as one second.
float LengthOf(std::string_view bytes) {
    constexpr float Unknown = 1.0f;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The size test comes first so that both comparisons stay inside the data.
    if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Unknown;
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        // Each chunk is a 4-byte name, a 4-byte size and the body. The byte rate lies 8 bytes into
        // the "fmt " body, hence at + 16. A data size of 352800 at 176400 bytes per second gives 2
        // seconds; data met before a byte rate gives the unknown length.
        std::uint32_t size = ReadLittle32(data + at + 4);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && at + 20 <= bytes.size())
            byteRate = ReadLittle32(data + at + 16);
        if (std::memcmp(data + at, "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / byteRate : Unknown;
        // Bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return Unknown;
}

std::shared_ptr<AudioClip> MakeClip(std::string_view bytes, bool stream, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    return std::make_shared<SilentClip>(LengthOf(bytes), stream);
}

}  // namespace

std::shared_ptr<AudioClip> SilentAudioDevice::Decode(std::string_view bytes, std::string& error) {
    return MakeClip(bytes, false, error);
}

std::shared_ptr<AudioClip> SilentAudioDevice::OpenStream(std::string_view bytes, std::string& error) {
    return MakeClip(bytes, true, error);
}

AudioDevice::Voice SilentAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    auto* silent = dynamic_cast<const SilentClip*>(clip.get());
    const bool stream = silent && silent->Stream();
    // Ending the old stream before the search lets the new one take its slot, even when all the
    // others are busy.
    if (stream)  // like the mixer's one music player
        for (Slot& s : m_Slots)
            if (s.Stream) s.Busy = false;
    for (int i = 0; i < VoiceCount; ++i) {
        Slot& s = m_Slots[i];
        if (s.Busy) continue;
        // Overwrites the whole slot, so nothing of the last voice remains but its generation,
        // raised by one. The first sound in slot 3 gets 1 * 32 + 3 = 35. A null clip has length 0
        // and, unless looping or paused, ends at the next Update.
        s = Slot{s.Generation + 1, true, false, loop, stream, volume, clip ? clip->Length() : 0};
        return s.Generation * VoiceCount + i;
    }
    return NoVoice;
}

SilentAudioDevice::Slot* SilentAudioDevice::Find(Voice voice) {
    if (voice < 0) return nullptr;
    Slot& s = m_Slots[voice % VoiceCount];
    return s.Busy && s.Generation == voice / VoiceCount ? &s : nullptr;
}

const SilentAudioDevice::Slot* SilentAudioDevice::Find(Voice voice) const {
    // The cast is sound because the other overload changes nothing and the result becomes const
    // again.
    return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

void SilentAudioDevice::SetVolume(Voice voice, float volume) {
    if (Slot* s = Find(voice)) s->Volume = volume;
}

void SilentAudioDevice::Pause(Voice voice) {
    if (Slot* s = Find(voice)) s->Paused = true;
}

void SilentAudioDevice::Resume(Voice voice) {
    if (Slot* s = Find(voice)) s->Paused = false;
}

void SilentAudioDevice::Stop(Voice voice) {
    if (Slot* s = Find(voice)) s->Busy = false;
}

bool SilentAudioDevice::IsPlaying(Voice voice) const {
    return Find(voice) != nullptr;
}

float SilentAudioDevice::VolumeOf(Voice voice) const {
    const Slot* s = Find(voice);
    return s ? s->Volume : -1;
}

bool SilentAudioDevice::PlayingStream() const {
    for (const Slot& s : m_Slots)
        if (s.Busy && s.Stream) return true;
    return false;
}

void SilentAudioDevice::Update(float realDt) {
    for (Slot& s : m_Slots) {
        // A paused voice keeps its remaining time, and a looping one ends only by Stop or, for a
        // stream, when another stream starts.
        if (!s.Busy || s.Paused || s.Loop) continue;
        s.Remaining -= realDt;
        if (s.Remaining <= 0) s.Busy = false;
    }
}

}  // namespace Engine
