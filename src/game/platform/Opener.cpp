/*
 * Checks the form of a web address, then starts the opener program as a child process with the
 * address as its single argument. A detached thread collects the child's exit status, so the
 * caller has its answer as soon as the child is started.
 */
#include "game/platform/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace GameMain {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter because tolower is undefined for negative values other than EOF,
               // which a plain char can hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool Opener::IsWebAddress(std::string_view address) {
    const bool web = StartsWithNoCase(address, "https://") || StartsWithNoCase(address, "http://");
    const bool hasHost = address.find("://") + 3 < address.size();
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
    return web && hasHost && clean;
}

bool Opener::OpenURL(std::string_view address) {
    if (!IsWebAddress(address)) {
        Engine::Log::Warning("Can not open '{0}': only http and https addresses are opened.", address);
        return false;
    }
    // The argument vector needs writable, null-terminated strings, which a string_view cannot
    // promise, hence the local copies.
    std::string program = Program;
    std::string argument(address);
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, Program, nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Engine::Log::Warning("Can not open '{0}': {1} could not be started ({2}).", address, Program,
                             std::strerror(error));
        return false;
    }
    // Some openers wait for the browser to close; the game never waits, and leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace GameMain
