// The desktop host: reads the command line, sets up the log, builds the game and drives its frames.
#include "app/AppOptions.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "framework/log/DataPaths.h"
#include "framework/log/LogService.h"
#include "game/shell/GameApplication.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    const Framework::DataPaths paths = Framework::DataPaths::Resolve(options.DataDir);
    Framework::LogService log;
    log.Initialize(paths.State,
                   Framework::LogService::ParseLevel(options.LogLevel).value_or(spdlog::level::info));

    GameMain::GameApplication::Options gameOptions;
    gameOptions.Paths = paths;
    gameOptions.Seed = options.Seed;
    gameOptions.StartLevel = options.Level;
    GameMain::GameApplication game(gameOptions);
    game.Start();

    Engine::HeadlessDriver driver(game.World());
    const long frames = driver.Run(options.Frames);
    game.OnApplicationQuit();
    Engine::Log::Info("Stopped after {0} frames.", frames);
    return 0;
}
