/*
 * Plays music and sounds from their table rows and keeps each sound group's mute switch and
 * volume. A play call looks up the row, copies its values into play parameters and hands the asset
 * to the sound manager. Music differs in that its serial id stays in one static field shared by
 * the whole program, so stop, pause and resume act on that track whichever manager is passed. The
 * group setters change the live group first, then refresh it, then save the value.
 */
#include "game/ui/SoundExtension.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/setting/SettingStore.h"
#include "game/datatables/DRMusic.h"
#include "game/datatables/DRSound.h"
#include "game/datatables/DRUISound.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

namespace {

// Gives null alike when there is no table manager, no such table or no such row, so a caller's
// single null check and warning cover all three cases.
template <class TRow>
const TRow* FindRow(int id) {
    Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

// Without a settings store the change still holds for the running game but isn't kept. Each call
// saves at once, so a caller that changes a value continuously saves on each change. The key
// format is only known at run time, so fmt checks it here and throws if it is malformed.
void Store(std::string_view keyFormat, std::string_view group, auto value) {
    Framework::SettingStore* settings = GameEntry::Setting();
    if (!settings) return;
    settings->Set(fmt::format(fmt::runtime(keyFormat), group), value);
    settings->Save();
}

}  // namespace

// Stops the old track before the row is looked up, so an unknown id leaves no music playing and no
// serial id behind. The track loops, and so lasts until StopMusic or the next PlayMusic.
std::optional<int> SoundExtension::PlayMusic(Framework::SoundManager& sound, int musicId,
                                             Framework::UserData userData) {
    StopMusic(sound);
    const DRMusic* row = FindRow<DRMusic>(musicId);
    if (!row) {
        Engine::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = MusicPriority;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0;
    s_MusicSerialId = sound.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music",
                                      Constant::AssetPriority::MusicAsset, params, userData);
    return s_MusicSerialId;
}

// Clearing the id makes a second stop do nothing, and a later pause or resume can't reach the
// track that is fading out.
void SoundExtension::StopMusic(Framework::SoundManager& sound) {
    if (!s_MusicSerialId) return;
    sound.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

// Keeps the serial id, since ResumeMusic needs it to find the same track.
void SoundExtension::PauseMusic(Framework::SoundManager& sound) {
    if (s_MusicSerialId) sound.PauseSound(*s_MusicSerialId, FadeVolumeDuration);
}

void SoundExtension::ResumeMusic(Framework::SoundManager& sound) {
    if (s_MusicSerialId) sound.ResumeSound(*s_MusicSerialId, FadeVolumeDuration);
}

std::optional<int> SoundExtension::PlaySound(Framework::SoundManager& sound, int soundId,
                                             Framework::UserData userData) {
    const DRSound* row = FindRow<DRSound>(soundId);
    if (!row) {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = row->SpatialBlend();
    params.MaxDistance = row->MaxDistance();
    return sound.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound",
                           Constant::AssetPriority::SoundAsset, params, userData);
}

std::optional<int> SoundExtension::PlayUISound(Framework::SoundManager& sound, int uiSoundId,
                                               Framework::UserData userData) {
    const DRUISound* row = FindRow<DRUISound>(uiSoundId);
    if (!row) {
        Engine::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return std::nullopt;
    }
    // Only priority and volume come from the row; looping, spatial blend and distance stay at the
    // defaults of PlaySoundParams.
    Framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.VolumeInSoundGroup = row->Volume();
    return sound.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound",
                           Constant::AssetPriority::UISoundAsset, params, userData);
}

Framework::SoundGroup* SoundExtension::FindGroup(Framework::SoundManager& sound,
                                                 std::string_view soundGroupName) {
    // An empty name is caught before the manager is asked, and gets a warning of its own because
    // there is no name to print.
    if (soundGroupName.empty()) {
        Engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Framework::SoundGroup* group = sound.GetSoundGroup(soundGroupName);
    if (!group) Engine::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
    return group;
}

// An unknown group counts as muted, in line with GetVolume, which gives 0 for it.
bool SoundExtension::IsMuted(Framework::SoundManager& sound, std::string_view soundGroupName) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    return group ? group->Mute() : true;
}

void SoundExtension::Mute(Framework::SoundManager& sound, std::string_view soundGroupName, bool mute) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    if (!group) return;
    group->SetMute(mute);
    sound.RefreshGroup(*group);
    Store(Constant::Setting::SoundGroupMuted, soundGroupName, mute);
}

float SoundExtension::GetVolume(Framework::SoundManager& sound, std::string_view soundGroupName) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    return group ? group->Volume() : 0;
}

void SoundExtension::SetVolume(Framework::SoundManager& sound, std::string_view soundGroupName,
                               float volume) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    if (!group) return;
    group->SetVolume(volume);
    sound.RefreshGroup(*group);
    // Saves the volume read back from the group, not the argument, so the stored value matches
    // what the group holds if its setter adjusts the number.
    Store(Constant::Setting::SoundGroupVolume, soundGroupName, group->Volume());
}

}  // namespace GameMain
