/*
 * Works out the two directories the game writes to and proves they are usable. Resolve only
 * computes paths, from an explicit directory or from the environment with the user's home as
 * fallback; Create then touches the disk, making each directory and writing a probe file in it.
 * The environment is passed in as a function, so the same rules run on any set of variables.
 */
#include "framework/log/DataPaths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace Framework {
namespace {

std::filesystem::path HomeDirectory(const DataPaths::Environment& environment) {
    // An empty HOME counts as unset; otherwise the fallback paths would turn out relative to the
    // working directory.
    if (const char* home = environment("HOME"); home && *home) return home;
    // Services started without HOME still have a home in the user database.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::current_path();
}

// $variable/pinfall when variable holds an absolute path, else ~/fallback/pinfall.
std::filesystem::path BaseDirectory(const DataPaths::Environment& environment, const char* variable,
                                    const char* fallback) {
    const char* value = environment(variable);
    // With XDG_DATA_HOME=/srv/data this gives /srv/data/pinfall; with the relative value data it
    // falls through to ~/.local/share/pinfall.
    if (value && std::filesystem::path(value).is_absolute()) return std::filesystem::path(value) / "pinfall";
    return HomeDirectory(environment) / fallback / "pinfall";
}

// A directory may exist and still refuse files (read-only, another owner): only writing tells.
bool CanWriteIn(const std::filesystem::path& directory, std::string& error) {
    const std::filesystem::path probe = directory / ".pinfall-write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("Can not write in the directory '{0}': {1}.", directory.string(),
                            std::generic_category().message(errno));
        return false;
    }
    ::close(fd);
    // A probe that can't be removed is no failure, as writing was already proved; O_TRUNC lets the
    // next run open the leftover again.
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

}  // namespace

DataPaths DataPaths::Resolve(const std::filesystem::path& dataDir) {
    return Resolve(dataDir, [](const char* name) -> const char* { return std::getenv(name); });
}

DataPaths DataPaths::Resolve(const std::filesystem::path& dataDir, const Environment& environment) {
    if (!dataDir.empty()) return DataPaths{dataDir, dataDir};
    return DataPaths{BaseDirectory(environment, "XDG_DATA_HOME", ".local/share"),
                     BaseDirectory(environment, "XDG_STATE_HOME", ".local/state")};
}

bool DataPaths::Create(std::string& error) const {
    for (const std::filesystem::path& directory : {Data, State}) {
        std::error_code status;
        std::filesystem::create_directories(directory, status);
        // The error code decides, not the return value: create_directories also returns false for
        // a directory that already exists.
        if (status) {
            error =
                fmt::format("Can not make the directory '{0}': {1}.", directory.string(), status.message());
            return false;
        }
        if (!CanWriteIn(directory, error)) return false;
    }
    return true;
}

}  // namespace Framework
