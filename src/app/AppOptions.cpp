/*
 * Binds each command-line option to a field of the caller's AppOptions through CLI11, so whatever
 * is not given keeps the default it came with. Range and set checks run inside the parse; the
 * clash between two options is tested after it. An empty return lets the run go on, a number is
 * the exit code to stop with.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>

namespace App {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Pinfall: a physics puzzle game."};
    cli.add_flag("--headless", options.Headless,
                 "Run without a window, sound device or GL; fixed 1/60 s frames");
    cli.add_option("--frames", options.Frames, "Stop after N frames")->check(CLI::Range(1L, 1000000000L));
    // CLI11 reads the returned string as the error, so an empty one accepts the value. An empty
    // DIR could not be told from the option being left out.
    cli.add_option("--data-dir", options.DataDir, "Keep saves, settings and logs in DIR")
        ->check(
            [](const std::string& dir) { return dir.empty() ? std::string("DIR is empty") : std::string(); });
    cli.add_option("--seed", options.Seed, "Seed of the random source");
    cli.add_option("--level", options.Level, "Start level N from the menu")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--log-level", options.LogLevel, "debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    cli.add_option("--screenshot", options.Screenshot,
                   "Write the last frame as a PNG file (windowed; "
                   "SDL_VIDEODRIVER=offscreen works without a display)");
    cli.add_flag("--autoplay", options.Autoplay,
                 "Play each level by itself: every gesture its hint shows, through the pointer");
    // needs() looks up the other flag by name, so --autoplay has to be added first.
    cli.add_flag("--wrong-move", options.WrongMove,
                 "With --autoplay, play the level's authored wrong move instead of its hint")
        ->needs("--autoplay");
    cli.add_flag("--until-result", options.UntilResult,
                 "Stop once the first outcome is recorded: exit 0 on a win (at the success form's 3 s "
                 "step), 3 on a loss, 4 when none came within 60 s of play (or --frames)");
    cli.add_flag("--until-menu", options.UntilMenu, "Stop after the first frame that shows the main menu");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives as an exception too, with code 0. Other CLI11 codes are folded into
        // ExitUsage, which keeps 3 and 4 for the outcomes of --until-result.
        return cli.exit(e) == 0 ? 0 : AppOptions::ExitUsage;
    }
    // Without a window nothing is drawn, so there would be no frame to write.
    if (options.Headless && options.Screenshot) {
        std::cerr << "--screenshot needs a drawn frame, and --headless draws none; without a display use "
                     "SDL_VIDEODRIVER=offscreen instead of --headless.\n";
        return AppOptions::ExitUsage;
    }
    return std::nullopt;
}

}  // namespace App
