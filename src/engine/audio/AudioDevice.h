// Where sounds are heard: decodes sound files and plays them on voices. Opened once by the host: the
// SDL mixer when an audio device opens, otherwise a silent device that keeps the same bookkeeping (CI).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A decoded sound, shared by every voice that plays it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Length in seconds.
    virtual float Length() const = 0;
};

class AudioDevice {
public:
    // A voice id names one playback; a stale id (its playback ended) is quietly ignored.
    using Voice = long long;
    static constexpr Voice NoVoice = -1;

    virtual ~AudioDevice() = default;

    // The mixer when it opens, else the silent device; `silent` forces the latter (headless runs). The
    // mixer opens on the first sound, not here.
    static std::unique_ptr<AudioDevice> Open(bool silent);

    virtual bool IsSilent() const = 0;
    // A whole sound file (wav, mp3, ogg) decoded now; none with the reason in `error` when it cannot be read.
    virtual std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string& error) = 0;
    // A long sound (music) kept as its file and decoded while it plays, so opening it costs next to
    // nothing. One stream is heard at a time: playing another ends the first.
    virtual std::shared_ptr<AudioClip> OpenStream(std::string_view bytes, std::string& error) = 0;
    // Starts `clip` at `volume` (0..1); NoVoice when no voice is free.
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Once per frame with real seconds; the silent device ends voices that ran their length here.
    virtual void Update(float /*realDt*/) {}
};

}  // namespace Engine
