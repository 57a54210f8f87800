// Where the game's assets live and how an asset path ("Assets/GameMain/...") maps to a file under it.
// A plain value; the resource manager keeps one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

class AssetRoot {
public:
    explicit AssetRoot(std::filesystem::path directory) : m_Directory(std::move(directory)) {}

    // The installed share folder beside the program (<prefix>/share/pinfall/assets) when there is one,
    // else the checkout's assets folder (a developer build).
    static AssetRoot FindDefault();

    const std::filesystem::path& Directory() const { return m_Directory; }
    bool Exists() const;

    // The file behind assetPath: a leading "Assets/" is dropped and the rest is taken under the root.
    // Empty, absolute and ".." paths could reach outside the root: none, with error saying why.
    std::optional<std::filesystem::path> Resolve(std::string_view assetPath, std::string& error) const;

private:
    std::filesystem::path m_Directory;
};

}  // namespace Framework
