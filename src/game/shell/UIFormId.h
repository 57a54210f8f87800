// The game's forms by number; each number is the id of the form's row in the form table.
// Stored in one byte.
#pragma once

#include <cstdint>

namespace GameMain {

enum class UIFormId : std::uint8_t {
    Undefined = 0,
    Chapter = 1,
    Fail = 2,
    Success = 3,
    Game = 4,
    Role = 5,
    Main = 6,
    Story = 7,
    SceneWait = 8,
    FinishAll = 9,
    Quit = 10,  // asks whether to quit, from the back key on the menu
};

}  // namespace GameMain
