// What the level procedure must do next, as asked by a form through GameStageEventArgs.
// A plain enumeration; Undefined while the level simply runs.
#pragma once

namespace GameMain {

enum class GameStage {
    Undefined = 0,
    ReStart = 1,
    AssignLevel = 2,
    Menu = 3,
    NextLevel = 4,
    Tip = 5,
};

}  // namespace GameMain
