// What the command line asks of one run of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct AppOptions {
    bool Headless = false;          // no window, no GL, no audio device; fixed 1/60 s frames
    std::optional<long> Frames;     // stop after this many frames
    std::string DataDir;            // replaces the data and state directories when set
    std::uint32_t Seed = 1;         // the world's random seed
    std::string LogLevel = "info";  // debug, info, warning or error
    std::optional<int> Level;       // start this level from the menu, as the play button would
    std::optional<std::string>
        Screenshot;            // write the last frame here as PNG (needs a window or offscreen GL)
    bool Autoplay = false;     // the game works each gesture its hint shows, through the pointer
    bool WrongMove = false;    // with Autoplay: the level's authored wrong move instead of its hint
    bool UntilResult = false;  // stop once the first outcome is recorded (see the exit codes below)
    bool UntilMenu = false;    // stop after the first frame that shows the main menu

    // --until-result gives up after this much game time without a result (3600 frames headless), or when
    // --frames runs out first. Game time, not frames: a window without vsync runs frames far faster.
    static constexpr double UntilResultSeconds = 60;
    // Exit codes of --until-result: a win recorded (the success form's 3 s step), a loss (the fail form),
    // no outcome in time.
    static constexpr int ExitSuccess = 0;
    static constexpr int ExitFail = 3;
    static constexpr int ExitTimeOut = 4;
    // A command line that cannot run as asked: bad options, an unusable --data-dir, no such --level.
    static constexpr int ExitUsage = 2;
};

// Parses argv; returns the exit code to stop with when the command line asks to stop (help: 0; bad input:
// ExitUsage, with the reason on stderr).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace App
