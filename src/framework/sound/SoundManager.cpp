/*
 * Turns play requests into device voices and carries their fades from frame to frame. PlaySound
 * records a playback and either starts it from a cached clip or waits for the file, whose arrival
 * starts the playbacks waiting for that path. Pause, stop and resume mostly set a phase and a fade
 * rate; Update then moves the envelope and pauses or stops the voice once it reaches silence.
 * Playbacks refer to their group by pointer, and the heard volume is the group's effective volume
 * times the envelope.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace Framework {

SoundManager::SoundManager(ResourceManager& resources, Engine::AudioDevice& device)
    : m_Resources(resources), m_Device(device) {}

// A name already in use returns the existing group and ignores the other two arguments. Groups are
// held by pointer, so returned references and the pointers in playbacks survive growth of the
// vector.
SoundGroup& SoundManager::AddSoundGroup(std::string name, int agentCount, bool streamed) {
    if (SoundGroup* existing = GetSoundGroup(name)) return *existing;
    m_Groups.push_back(std::make_unique<SoundGroup>(std::move(name), std::max(1, agentCount), streamed));
    return *m_Groups.back();
}

SoundGroup* SoundManager::GetSoundGroup(std::string_view name) {
    for (auto& g : m_Groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

bool SoundManager::HasSoundGroup(std::string_view name) const {
    return std::any_of(m_Groups.begin(), m_Groups.end(), [&](auto& g) { return g->Name() == name; });
}

std::optional<int> SoundManager::PlaySound(std::string assetPath, std::string_view groupName,
                                           int loadPriority, const PlaySoundParams& params, UserData) {
    SoundGroup* group = GetSoundGroup(groupName);
    if (!group) {
        Engine::Log::Warning("Sound group '{0}' is invalid.", groupName);
        return std::nullopt;
    }
    Playback p;
    p.SerialId = ++m_NextSerialId;
    p.Group = group;
    p.AssetPath = std::move(assetPath);
    p.Params = params;
    m_Playbacks.push_back(std::move(p));
    Playback& added = m_Playbacks.back();

    // A cached clip starts inside this call. The id is returned even when no voice is free; such a
    // playback is already Stopping, so Find does not see it and the next Update drops it.
    if (auto clip = m_Clips.find(added.AssetPath); clip != m_Clips.end()) {
        Start(added, clip->second);
        return m_NextSerialId;
    }
    // One read per file, however many playbacks wait for it.
    if (std::find(m_Requested.begin(), m_Requested.end(), added.AssetPath) == m_Requested.end()) {
        m_Requested.push_back(added.AssetPath);
        // The token dies with the manager, so a read that answers later does nothing instead of
        // touching a destroyed object.
        std::weak_ptr<char> alive = m_Alive;
        m_Resources.LoadAsset(
            added.AssetPath, loadPriority,
            [this, alive, streamed = group->Streamed()](std::string_view path, std::string_view bytes, UserData) {
                if (!alive.expired()) OnLoaded(path, bytes, streamed);
            },
            [this, alive](std::string_view path, std::string_view message, UserData) {
                if (!alive.expired()) OnLoadFailed(path, message);
            });
    }
    return m_NextSerialId;
}

void SoundManager::OnLoaded(std::string_view assetPath, std::string_view bytes, bool streamed) {
    // Cleared for success and failure alike, so that a path whose clip could not be made can be
    // requested again by a later PlaySound.
    std::erase(m_Requested, assetPath);
    std::string error;
    std::shared_ptr<Engine::AudioClip> clip =
        streamed ? m_Device.OpenStream(bytes, error) : m_Device.Decode(bytes, error);
    if (!clip) {
        OnLoadFailed(assetPath, "cannot decode '" + std::string(assetPath) + "': " + error);
        return;
    }
    m_Clips.emplace(std::string(assetPath), clip);
    // Waiting playbacks start in the order they were requested. With two equal-priority plays of
    // one file in a one-voice group, the first starts and is then stopped to make room for the
    // second.
    for (size_t i = 0; i < m_Playbacks.size(); ++i)
        if (m_Playbacks[i].Phase == State::Loading && m_Playbacks[i].AssetPath == assetPath)
            Start(m_Playbacks[i], clip);
    // Refused and displaced playbacks are erased after the loop, because erasing inside it would
    // shift the indices and the reference Start works on.
    std::erase_if(m_Playbacks, [](const Playback& p) { return p.Phase == State::Stopping && p.Voice < 0; });
}

void SoundManager::OnLoadFailed(std::string_view assetPath, std::string_view message) {
    std::erase(m_Requested, assetPath);
    Engine::Log::Warning("Can not play sound '{0}': {1}", assetPath, message);
    std::erase_if(m_Playbacks,
                  [&](const Playback& p) { return p.Phase == State::Loading && p.AssetPath == assetPath; });
}

void SoundManager::Start(Playback& p, const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!MakeRoom(p)) {
        Engine::Log::Warning("Sound group '{0}' has no free voice for '{1}'.", p.Group->Name(), p.AssetPath);
        p.Phase = State::Stopping;
        return;
    }
    // A fade-in of 2 seconds starts at 0 with a rate of 0.5 per second, so the sound reaches half
    // its volume after one second. The device gets the scaled volume from the start, so nothing is
    // heard at full level first.
    p.Fade = p.Params.FadeInSeconds > 0 ? 0 : 1;
    p.FadeRate = p.Params.FadeInSeconds > 0 ? 1 / p.Params.FadeInSeconds : 0;
    p.Voice = m_Device.Play(clip, p.Params.Loop, p.Group->Effective(p.Params.VolumeInSoundGroup) * p.Fade);
    p.Phase = p.Voice >= 0 ? State::Playing : State::Stopping;
}

// A full group gives way to a sound of the same or a higher priority: its lowest, oldest sound stops.
bool SoundManager::MakeRoom(const Playback& p) {
    // Paused sounds and those fading out still hold a voice and count towards the limit.
    int playing = 0;
    Playback* weakest = nullptr;
    for (Playback& other : m_Playbacks) {
        if (&other == &p || other.Group != p.Group || other.Voice < 0) continue;
        ++playing;
        // Playbacks are appended and erased in order, so the strict comparison keeps the oldest
        // among equals. With two voices at priorities 1 and 1, a new sound of priority 1 displaces
        // the older, while one of priority 0 is refused.
        if (!weakest || other.Params.Priority < weakest->Params.Priority) weakest = &other;
    }
    if (playing < p.Group->AgentCount()) return true;
    if (!weakest || weakest->Params.Priority > p.Params.Priority) return false;
    m_Device.Stop(weakest->Voice);
    // The entry stays in the list without a voice, since erasing it here could move the playback
    // the caller is starting.
    weakest->Voice = Engine::AudioDevice::NoVoice;
    weakest->Phase = State::Stopping;
    return true;
}

// A stopping sound is hidden although its voice may still be fading: it can no longer be paused,
// resumed or stopped again by id. The pointer is good until the list changes.
SoundManager::Playback* SoundManager::Find(int serialId) {
    for (auto& p : m_Playbacks)
        if (p.SerialId == serialId && p.Phase != State::Stopping) return &p;
    return nullptr;
}

const SoundManager::Playback* SoundManager::Find(int serialId) const {
    return const_cast<SoundManager*>(this)->Find(serialId);
}

bool SoundManager::IsLoadingSound(int serialId) const {
    const Playback* p = Find(serialId);
    return p && p->Phase == State::Loading;
}

bool SoundManager::HasSound(int serialId) const {
    return Find(serialId) != nullptr;
}

float SoundManager::CurrentVolume(int serialId) const {
    const Playback* p = Find(serialId);
    return p && p->Voice >= 0 && p->Phase != State::Paused
               ? p->Group->Effective(p->Params.VolumeInSoundGroup) * p->Fade
               : 0;
}

void SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    Playback* p = Find(serialId);
    if (!p) return;
    // A loading or paused sound has nothing audible to fade, so it goes at once. A read already
    // under way still finishes and leaves its clip in the cache.
    if (p->Phase == State::Loading || fadeOutSeconds <= 0 || p->Phase == State::Paused) {
        m_Device.Stop(p->Voice);
        Remove(serialId);
        return;
    }
    p->Phase = State::Stopping;
    // The rate spans the full envelope: a 2-second fade begun at 0.5 ends after one second.
    p->FadeRate = -1 / fadeOutSeconds;
}

void SoundManager::PauseSound(int serialId, float fadeOutSeconds) {
    Playback* p = Find(serialId);
    if (!p || p->Voice < 0 || p->Phase == State::Paused) return;
    if (fadeOutSeconds <= 0) {
        m_Device.Pause(p->Voice);
        p->Phase = State::Paused;
        return;
    }
    p->Phase = State::Pausing;
    p->FadeRate = -1 / fadeOutSeconds;
}

void SoundManager::ResumeSound(int serialId, float fadeInSeconds) {
    Playback* p = Find(serialId);
    if (!p || (p->Phase != State::Paused && p->Phase != State::Pausing)) return;
    m_Device.Resume(p->Voice);
    p->Phase = State::Playing;
    // The envelope continues from where the pause left it. Resumed at 0.4 over 2 seconds, it takes
    // 1.2 seconds to reach 1.
    p->FadeRate = fadeInSeconds > 0 ? 1 / fadeInSeconds : 0;
    if (fadeInSeconds <= 0) p->Fade = 1;
    Apply(*p);
}

void SoundManager::StopAllSounds() {
    for (auto& p : m_Playbacks) m_Device.Stop(p.Voice);
    m_Playbacks.clear();
}

// The group's setters just store values, so a steady sound keeps its old device volume until this
// is called.
void SoundManager::RefreshGroup(const SoundGroup& group) {
    for (auto& p : m_Playbacks)
        if (p.Group == &group) Apply(p);
}

void SoundManager::Apply(Playback& p) {
    if (p.Voice >= 0) m_Device.SetVolume(p.Voice, p.Group->Effective(p.Params.VolumeInSoundGroup) * p.Fade);
}

void SoundManager::Remove(int serialId) {
    std::erase_if(m_Playbacks, [&](const Playback& p) { return p.SerialId == serialId; });
}

void SoundManager::Update(float realDt) {
    m_Device.Update(realDt);
    for (auto& p : m_Playbacks) {
        if (p.Voice < 0 || p.FadeRate == 0) continue;
        p.Fade = std::clamp(p.Fade + p.FadeRate * realDt, 0.0f, 1.0f);
        Apply(p);
        if (p.FadeRate > 0) {
            if (p.Fade >= 1) p.FadeRate = 0;
            continue;
        }
        if (p.Fade > 0) continue;
        // Zeroing the rate keeps a finished fade from being handled again on the next frame.
        p.FadeRate = 0;
        if (p.Phase == State::Pausing) {
            m_Device.Pause(p.Voice);
            p.Phase = State::Paused;
        } else if (p.Phase == State::Stopping) {
            m_Device.Stop(p.Voice);
            p.Voice = Engine::AudioDevice::NoVoice;
        }
    }
    // Ended on their own, or faded out.
    std::erase_if(m_Playbacks, [&](const Playback& p) {
        // A loading playback has no voice yet and would otherwise be erased as ended.
        if (p.Phase == State::Loading) return false;
        return p.Voice < 0 || !m_Device.IsPlaying(p.Voice);
    });
}

}  // namespace Framework
