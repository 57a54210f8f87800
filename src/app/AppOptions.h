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
        Screenshot;  // write the last frame here as PNG (needs a window or offscreen GL)
};

// Parses argv; returns the exit code to stop with when the command line asks to stop (help, bad input).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace App
