// Launch time: the game from its start to its first menu frame on screen (pinfall --until-menu, which says
// so once that frame is shown), held against a bare program that opens an SDL window with a GL ES 3.0
// context and shows one cleared frame. Runs both in alternating pairs on the offscreen driver and on an X
// server (the one in DISPLAY, else an Xvfb it starts itself), and prints the medians and the median of the
// pairs' ratios (goal <= 2.0, aim 1.3), and the times to each program's end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Command {
    std::vector<std::string> Args;
    std::vector<std::string> Env;  // NAME=value entries added to this program's own environment
    std::string Shown;             // the line the program writes once its frame is on screen
};

struct Timing {
    double Shown;  // seconds from spawn to the frame on screen
    double Exit;   // and to the program's end
    double Cpu;    // processor seconds the program used, all its threads (a busy machine barely moves it)
};

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env(extra);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.compare(0, name.size(), name) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    return env;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program with its output in a pipe read here; none when it could not start, never wrote its
// line or did not exit 0.
std::optional<Timing> TimeRun(const Command& command) {
    std::vector<std::string> args = command.Args, env = EnvironmentWith(command.Env);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::optional<double> shown;
    std::string seen;
    char chunk[4096];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) {
        seen.append(chunk, static_cast<size_t>(n));
        if (!shown && seen.find(command.Shown) != std::string::npos) shown = SecondsSince(start);
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double exit = SecondsSince(start);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return Timing{*shown, exit, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An Xvfb of our own on a display it picks (-displayfd), stopped when this goes.
class OwnXServer {
public:
    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv = Pointers(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&m_Pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[16] = {};
        if (started && read(fds[0], number, sizeof number - 1) > 0) m_Display = ":" + std::to_string(std::atoi(number));
        close(fds[0]);
    }
    ~OwnXServer() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = 0;
    std::string m_Display;
};

// Pairs of runs, the order swapped every pair so neither side always goes first on a warm cache.
void Compare(const char* driver, const std::vector<std::string>& env, const fs::path& dataDir, int pairs) {
    Command bare{{PINFALL_BARE_PROGRAM}, env, "Frame shown."};
    // --frames: a game that never shows its menu still ends.
    Command game{{PINFALL_GAME_PROGRAM, "--until-menu", "--frames", "600", "--data-dir", dataDir.string()},
                 env,
                 "The menu is shown."};
    if (!TimeRun(bare) || !TimeRun(game)) {  // also the warm-up: first runs fill the caches
        std::printf("%s: the bare window or the game did not run; skipped\n", driver);
        return;
    }
    std::vector<double> bareShown, gameShown, ratios, bareExit, gameExit, bareCpu, gameCpu;
    for (int i = 0; i < pairs; ++i) {
        const bool bareFirst = i % 2 == 0;
        std::optional<Timing> first = TimeRun(bareFirst ? bare : game);
        std::optional<Timing> second = TimeRun(bareFirst ? game : bare);
        if (!first || !second) continue;
        const Timing& b = bareFirst ? *first : *second;
        const Timing& g = bareFirst ? *second : *first;
        bareShown.push_back(b.Shown);
        gameShown.push_back(g.Shown);
        bareExit.push_back(b.Exit);
        gameExit.push_back(g.Exit);
        bareCpu.push_back(b.Cpu);
        gameCpu.push_back(g.Cpu);
        ratios.push_back(g.Shown / b.Shown);
    }
    if (ratios.empty()) return;
    std::printf("%s: bare window's frame shown at %.1f ms, the game's first menu frame at %.1f ms (medians of %zu "
                "pairs); ratio %.2f (median of pairs, min %.2f, max %.2f; goal <= 2.0)\n",
                driver, Median(bareShown) * 1e3, Median(gameShown) * 1e3, ratios.size(), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::printf("%s: to the end of the program, bare %.1f ms, game %.1f ms (the game saves its settings on "
                "the way out)\n",
                driver, Median(bareExit) * 1e3, Median(gameExit) * 1e3);
    std::printf("%s: processor time to the end, all threads, bare %.1f ms, game %.1f ms\n", driver,
                Median(bareCpu) * 1e3, Median(gameCpu) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    char pattern[] = "/tmp/pinfall-launch-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path dataDir = pattern;
    // No sound device on a build machine: the dummy driver keeps the game's mixer start the same each run.
    Compare("offscreen", {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dataDir, pairs);
    std::optional<OwnXServer> server;
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    if (display.empty()) display = server.emplace().Display();
    if (display.empty())
        std::printf("x11: no DISPLAY and no Xvfb; skipped\n");
    else
        Compare("x11", {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + display}, dataDir, pairs);
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    return 0;
}
