// Installs level play into the game before it starts: the component types of the element bases, the
// level camera and input, and the level procedure that the scene change enters.
#pragma once

namespace GameMain {

class GameApplication;

void InstallLevelPlay(GameApplication& game);

}  // namespace GameMain
