// Where the game keeps what it writes: the data directory (saves, settings) and the state directory
// (logs). A plain value, resolved once at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Framework {

struct DataPaths {
    std::filesystem::path Data;   // $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall
    std::filesystem::path State;  // $XDG_STATE_HOME/pinfall, else ~/.local/state/pinfall

    // Reads a variable of the environment; none when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // A non-empty dataDir (the command line's --data-dir) replaces both directories. Relative XDG
    // variables are ignored, as the base-directory convention asks.
    static DataPaths Resolve(const std::filesystem::path& dataDir = {});
    static DataPaths Resolve(const std::filesystem::path& dataDir, const Environment& environment);

    // Makes both directories and writes a probe file in each; false with error naming the one that could
    // not be made or written, and why.
    bool Create(std::string& error) const;
};

}  // namespace Framework
