// The level scene files of the shipped assets, in level order: each with its level number (from its name,
// "Level<N>.json") and its asset path. Plain values.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Check {

struct LevelFile {
    int Level = 0;          // N of "Level<N>.json"; 0 for a file named otherwise
    std::string Name;       // the file name, as reports name it
    std::string AssetPath;  // "Assets/GameMain/Scenes/Levels/<name>"
};

// Every .json file in the level folder under assetRoot; numbered levels first, in order, then the rest by
// name.
std::vector<LevelFile> FindLevelFiles(const std::filesystem::path& assetRoot);

}  // namespace Check
