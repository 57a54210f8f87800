#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <limits>

namespace App {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Pinfall: a physics puzzle game."};
    cli.add_flag("--headless", options.Headless,
                 "Run without a window, sound device or GL; fixed 1/60 s frames");
    cli.add_option("--frames", options.Frames, "Stop after N frames")->check(CLI::Range(1L, 1000000000L));
    cli.add_option("--data-dir", options.DataDir, "Keep saves, settings and logs in DIR");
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
    cli.add_flag("--wrong-move", options.WrongMove,
                 "With --autoplay, play the level's authored wrong move instead of its hint")
        ->needs("--autoplay");
    cli.add_flag("--until-result", options.UntilResult,
                 "Stop at the first result form: exit 0 on success, 3 on failure, 4 when none opened "
                 "within 60 s of play (or --frames)");
    cli.add_flag("--until-menu", options.UntilMenu, "Stop after the first frame that shows the main menu");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace App
