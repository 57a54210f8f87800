// Opens web addresses from the game (the chat-group link) in the desktop's browser through its opener
// program, started by argument vector, never through a shell, and left to run on its own. Static only.
#pragma once

#include <string_view>

namespace GameMain {

class Opener {
public:
    // Found on PATH.
    static constexpr const char* Program = "xdg-open";

    // An http or https address with no control characters: nothing else is handed on.
    static bool IsWebAddress(std::string_view address);
    // Starts the opener for the address without waiting for it; false, with a warning, when the address is
    // refused or no opener could be started.
    static bool OpenURL(std::string_view address);
};

}  // namespace GameMain
