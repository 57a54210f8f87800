/*
 * Lists the JSON files of the levels folder with the number read from each name. Numbered levels
 * come first in numeric order, the others after them by name, so the result doesn't depend on the
 * order the directory gives.
 */
#include "check/LevelFiles.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace Check {

namespace {

constexpr std::string_view Folder = "GameMain/Scenes/Levels";
constexpr std::string_view Prefix = "Level";

int LevelNumber(std::string_view stem) {
    if (!stem.starts_with(Prefix)) return 0;
    const std::string_view digits = stem.substr(Prefix.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole rest must be a positive number: "Level12" gives 12, while "Level12b", "Level0", a
    // bare "Level" or a number too big for int give 0.
    return error == std::errc() && end == digits.data() + digits.size() && level > 0 ? level : 0;
}

}  // namespace

std::vector<LevelFile> FindLevelFiles(const std::filesystem::path& assetRoot) {
    std::vector<LevelFile> files;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot / Folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        files.push_back(
            {LevelNumber(entry.path().stem().string()), name, "Assets/" + std::string(Folder) + "/" + name});
    }
    std::ranges::sort(files, [](const LevelFile& a, const LevelFile& b) {
        // false sorts before true, so number 0 goes last.
        return std::tuple(a.Level == 0, a.Level, a.Name) < std::tuple(b.Level == 0, b.Level, b.Name);
    });
    return files;
}

}  // namespace Check
