// Plays sounds by asset path in named groups: loads each file once through the resource manager (on a
// later frame), keeps a serial id per playback, fades volumes in, out, for pauses and resumes, and honours
// each group's mute, volume and voice count. Owned by the game's services; borrows the device and the
// resource manager, which must outlive it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundGroup.h"

namespace Framework {

class SoundManager {
public:
    SoundManager(ResourceManager& resources, Engine::AudioDevice& device);

    // A streamed group plays its files as streams, one heard at a time (give it one voice).
    SoundGroup& AddSoundGroup(std::string name, int agentCount, bool streamed = false);
    SoundGroup* GetSoundGroup(std::string_view name);
    bool HasSoundGroup(std::string_view name) const;

    // Plays once loaded; the serial id is valid at once. None, with a warning, for a group that does not
    // exist. A sound whose file is missing or cannot be decoded logs a warning and plays nothing.
    std::optional<int> PlaySound(std::string assetPath, std::string_view groupName, int loadPriority,
                                 const PlaySoundParams& params, UserData userData = {});
    bool IsLoadingSound(int serialId) const;
    // Playing or still loading.
    bool HasSound(int serialId) const;
    // The volume the sound is heard at now (group, mute and fades applied); 0 when there is none.
    float CurrentVolume(int serialId) const;
    void StopSound(int serialId, float fadeOutSeconds = 0);
    void PauseSound(int serialId, float fadeOutSeconds = 0);
    void ResumeSound(int serialId, float fadeInSeconds = 0);
    void StopAllSounds();
    // Applies a group's mute and volume to what it plays now.
    void RefreshGroup(const SoundGroup& group);

    // Once per frame with real seconds: fades, ended playbacks.
    void Update(float realDt);

private:
    enum class State { Loading, Playing, Pausing, Paused, Stopping };
    struct Playback {
        int SerialId = 0;
        SoundGroup* Group = nullptr;
        std::string AssetPath;
        PlaySoundParams Params;
        State Phase = State::Loading;
        Engine::AudioDevice::Voice Voice = Engine::AudioDevice::NoVoice;
        float Fade = 1;      // 0..1 envelope on top of the volume
        float FadeRate = 0;  // per second; negative fades out
    };

    Playback* Find(int serialId);
    const Playback* Find(int serialId) const;
    void OnLoaded(std::string_view assetPath, std::string_view bytes, bool streamed);
    void OnLoadFailed(std::string_view assetPath, std::string_view message);
    void Start(Playback& p, const std::shared_ptr<Engine::AudioClip>& clip);
    bool MakeRoom(const Playback& p);
    void Apply(Playback& p);
    void Remove(int serialId);

    ResourceManager& m_Resources;
    Engine::AudioDevice& m_Device;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::vector<Playback> m_Playbacks;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> m_Clips;
    std::vector<std::string> m_Requested;  // asset paths asked of the resource manager, not yet answered
    int m_NextSerialId = 0;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

}  // namespace Framework
