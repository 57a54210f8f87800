// Loads every level file through the game's own scene manager, in one headless game standing at its menu,
// and reports each that is refused (with the loader's error: the file, the JSON path and what is wrong) or
// that lacks what the level checks play: a hint with a solution and a wrong move.
#pragma once

#include <string>
#include <vector>

#include "check/LevelFiles.h"
#include "framework/log/DataPaths.h"

namespace Check {

// One line per problem, each naming its file; empty when every file is good. The files with a problem are
// taken out of `files`, which leaves those that can be played.
std::vector<std::string> CheckLevelFiles(std::vector<LevelFile>& files, const Framework::DataPaths& paths);

}  // namespace Check
