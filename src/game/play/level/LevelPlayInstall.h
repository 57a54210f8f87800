// Installs level play into the game before it starts: the component types of the element bases, the
// level camera and input, the characters, the mechanisms and the hint, and the level procedure that the
// scene change enters.
#pragma once

namespace GameMain {

class GameApplication;

struct LevelPlayOptions {
    // Every level run starts its hint, as level 1 always does (the autoplay plays levels by their hint).
    bool StartTipOnEveryEntry = false;
};

void InstallLevelPlay(GameApplication& game, LevelPlayOptions options = {});

}  // namespace GameMain
