/*
 * Runs one level in a headless game host and turns the host's exit code into an optional
 * complaint. PlayLevel sets up the autoplay and passes the code to Verdict, which compares it with
 * the code the chosen play must give. Ending words both codes when they differ.
 */
#include "check/LevelPlayCheck.h"

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/GameHost.h"

namespace Check {

namespace {

std::string Ending(int exitCode) {
    switch (exitCode) {
        case App::AppOptions::ExitSuccess:
            return "the success form";
        case App::AppOptions::ExitFail:
            return "the fail form";
        case App::AppOptions::ExitTimeOut:
            return fmt::format("no result form within {0} s of play", App::AppOptions::UntilResultSeconds);
        default:
            return fmt::format("exit code {0}", exitCode);
    }
}

}  // namespace

std::optional<std::string> PlayLevel(int level, Play play, const std::filesystem::path& dataDir) {
    App::AppOptions options;
    options.Headless = true;
    options.Level = level;
    options.Autoplay = true;
    options.WrongMove = play == Play::WrongMove;
    options.UntilResult = true;
    options.DataDir = dataDir.string();
    App::GameHost host(options, Framework::DataPaths::Resolve(options.DataDir), nullptr);
    return Verdict(level, play, host.Run());
}

// Only the exact expected code passes. A wrong-move run that times out is therefore a problem too,
// although the level was not won.
std::optional<std::string> Verdict(int level, Play play, int ended) {
    const int expected = play == Play::Hint ? App::AppOptions::ExitSuccess : App::AppOptions::ExitFail;
    if (ended == expected) return std::nullopt;
    return fmt::format("Level {0} played by its {1} ended in {2}, not in {3}.", level,
                       play == Play::Hint ? "hint" : "wrong move", Ending(ended), Ending(expected));
}

}  // namespace Check
