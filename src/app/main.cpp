// The desktop host: reads the command line, sets up the log, builds the game and drives its frames.
#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "framework/log/DataPaths.h"
#include "framework/log/LogService.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    const Framework::DataPaths paths = Framework::DataPaths::Resolve(options.DataDir);
    Framework::LogService log;
    log.Initialize(paths.State,
                   Framework::LogService::ParseLevel(options.LogLevel).value_or(spdlog::level::info));

    App::GameHost host(options, paths, log.Ring().get());
    return host.Run();
}
