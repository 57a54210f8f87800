// The desktop host: reads the command line, sets up the log, builds the game and drives its frames.
#include <iostream>
#include <string>

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "framework/log/DataPaths.h"
#include "framework/log/LogService.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    const Framework::DataPaths paths = Framework::DataPaths::Resolve(options.DataDir);
    // A directory asked for by name must hold what is saved; the default ones fall back to memory only.
    if (std::string error; !options.DataDir.empty() && !paths.Create(error)) {
        std::cerr << "--data-dir: " << error << '\n';
        return App::AppOptions::ExitUsage;
    }
    Framework::LogService log;
    log.Initialize(paths.State,
                   Framework::LogService::ParseLevel(options.LogLevel).value_or(spdlog::level::info));

    App::GameHost host(options, paths, log.Ring().get());
    return host.Run();
}
