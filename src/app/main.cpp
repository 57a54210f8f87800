// The desktop host: reads the command line, builds the game and drives its frames.
#include "app/AppOptions.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/World.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    Engine::World world;
    world.GetRandom().Seed(options.Seed);
    Engine::HeadlessDriver driver(world);
    long frames = driver.Run(options.Frames);
    Engine::Log::Info("Stopped after {0} frames.", frames);
    return 0;
}
