/*
 * Finds the directory that holds the assets and maps asset paths to files under it. FindDefault
 * prefers the installed folder and falls back to the source one; Resolve works on the text of the
 * path and does not check that the file exists.
 */
#include "framework/resource/AssetRoot.h"

#include <fmt/format.h>

#include <system_error>

namespace Framework {
namespace {

constexpr std::string_view AssetPrefix = "Assets/";

// Goes two levels up from the running program: /usr/bin/game gives /usr/share/pinfall/assets. An
// unreadable link gives an empty path, which FindDefault takes as not installed.
std::filesystem::path InstalledAssetDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().parent_path() / "share" / "pinfall" / "assets";
}

bool LeavesRoot(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) return true;
    // Compares whole components, so "a..b/c" passes while "x/../y" is refused even though it would
    // end inside the root.
    for (const auto& part : relative) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

AssetRoot AssetRoot::FindDefault() {
    std::error_code error;
    // An installed program uses what was installed with it, even on the machine it was built on.
    const std::filesystem::path installed = InstalledAssetDirectory();
    if (!installed.empty() && std::filesystem::is_directory(installed, error)) return AssetRoot(installed);
    return AssetRoot(PINFALL_SOURCE_ASSET_DIR);
}

bool AssetRoot::Exists() const {
    std::error_code error;
    return std::filesystem::is_directory(m_Directory, error);
}

std::optional<std::filesystem::path> AssetRoot::Resolve(std::string_view assetPath,
                                                        std::string& error) const {
    std::string_view relative = assetPath;
    if (relative.starts_with(AssetPrefix)) relative.remove_prefix(AssetPrefix.size());
    const std::filesystem::path file(relative);
    // Checked after the prefix is gone: "Assets/" leaves an empty path and "Assets//x" leaves
    // "/x". Joining an absolute path with operator/ would discard m_Directory.
    if (LeavesRoot(file)) {
        error = fmt::format("Asset path '{0}' does not name a file inside the asset root '{1}'.", assetPath,
                            m_Directory.string());
        return std::nullopt;
    }
    return m_Directory / file;
}

}  // namespace Framework
