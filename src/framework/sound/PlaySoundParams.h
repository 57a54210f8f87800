// How one sound is to be played: what the sound tables and the music helper hand the sound manager.
#pragma once

namespace Framework {

struct PlaySoundParams {
    int Priority = 0;  // a full group gives way to the higher priority
    bool Loop = false;
    float VolumeInSoundGroup = 1;  // 0..1, multiplied by the group's volume
    float FadeInSeconds = 0;
    float SpatialBlend = 0;   // 0 flat, 1 positional; kept for the sound's owner, mixed flat
    float MaxDistance = 100;  // where a positional sound has faded out
};

}  // namespace Framework
