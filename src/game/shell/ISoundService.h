// The music operations that the shell and the platform component make. The sound layer builds on the shell
// and installs an implementation in GameEntry (the Sound entry); with none installed there is no music.
#pragma once

#include <optional>

#include "game/platform/IAdMusic.h"

namespace GameMain {

class ISoundService : public IAdMusic {
public:
    // Stops the music playing and starts the track of that row of the music table, looping; its serial id,
    // or none when the table has no such row.
    virtual std::optional<int> PlayMusic(int musicId) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace GameMain
