// The music a rewarded video pauses while it plays and resumes once it has paid out. The shell's sound
// service is one; the platform needs no more of it than this.
#pragma once

namespace GameMain {

class IAdMusic {
public:
    virtual ~IAdMusic() = default;

    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

}  // namespace GameMain
