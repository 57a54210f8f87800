// The real program on bad and good command lines: usage errors exit 2 with the reason, a level that does
// not exist is named, and --until-result stops only once the outcome is in the saved record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/setting/SettingStore.h"
#include "framework_support/TempDirectory.h"

// POSIX leaves this declaration to the program; handing it to posix_spawn gives the child this
// process's environment.
extern char** environ;

namespace {

struct GameRun {
    // Stays -1 if the program could not be started or was ended by a signal; a normal exit gives 0
    // to 255, so the two cannot be confused.
    int ExitCode = -1;
    std::string Output;  // stdout and stderr together
};

// Runs the game with args, its output collected in a file of `scratch`.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    const std::filesystem::path output = scratch / "output.txt";
    std::vector<std::string> all{PINFALL_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must therefore not grow or change until
    // the spawn is done. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: stdout is opened on the file first, then stderr
    // becomes a copy of it. Sharing one open file, the two streams append after each other instead
    // of overwriting. O_TRUNC clears what an earlier run in the same scratch folder left.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    GameRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waits without a time limit, so the arguments must make the game end by itself. The
        // output is complete once this returns.
        waitpid(pid, &status, 0);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ostringstream text;
    text << std::ifstream(output).rdbuf();
    run.Output = text.str();
    return run;
}

class CommandLineTest : public testing::Test {
protected:
    FrameworkTest::TempDirectory m_Scratch;
    FrameworkTest::TempDirectory m_Data;
};

struct UsageCase {
    const char* Name;
    std::vector<std::string> Args;
    int ExitCode;
    const char* Says;  // a piece of what the program prints
};

TEST_F(CommandLineTest, CommandLinesThatCannotRunAsAskedExitTwoWithTheReason) {
    // A path below a plain file: no directory can be created there, whatever the user's
    // permissions.
    const std::string notADirectory = m_Scratch.Write("plain-file", "x").string() + "/saves";
    const UsageCase cases[] = {
        {"an unknown option", {"--bogus"}, 2, "--bogus"},
        {"a number that is none", {"--frames", "many"}, 2, "--frames"},
        {"a level below 1", {"--level", "0"}, 2, "--level"},
        {"an empty data directory", {"--data-dir", ""}, 2, "DIR is empty"},
        {"a data directory that cannot be made",
         {"--data-dir", notADirectory},
         2,
         "Can not make the directory"},
        {"a screenshot without drawing", {"--headless", "--screenshot", "x.png"}, 2, "--screenshot needs"},
        {"help", {"--help"}, 0, "--until-result"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const GameRun run = RunGame(c.Args, m_Scratch.Path());
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
    }
}

TEST_F(CommandLineTest, ALevelThatDoesNotExistIsNamed) {
    // The 600 frames bound the run should the missing level not stop it.
    const GameRun run = RunGame({"--headless", "--frames", "600", "--data-dir", m_Data.Path().string(),
                                 "--level", "99", "--until-result"},
                                m_Scratch.Path());
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("no level 99"), std::string::npos) << run.Output;
}

// The saved record as the next run would read it.
std::string SavedRecord(const std::filesystem::path& dataDir) {
    // Opened only after the game's process has ended, so it shows what reached the disk and not
    // what the game held in memory.
    Framework::SettingStore store;
    store.Open(dataDir / Framework::SettingStore::FileName);
    return store.Get<std::string>("Setting.GameData", "");
}

TEST_F(CommandLineTest, UntilResultStopsOnceTheOutcomeIsSaved) {
    const std::string data = m_Data.Path().string();
    // Both runs use the same data directory, so the second starts from the record that the first
    // one saved.
    const GameRun won = RunGame(
        {"--headless", "--data-dir", data, "--level", "1", "--autoplay", "--until-result"}, m_Scratch.Path());
    EXPECT_EQ(won.ExitCode, 0) << won.Output;
    EXPECT_NE(SavedRecord(m_Data.Path()).find("\"FinishedLevel\":1"), std::string::npos)
        << "the win was recorded before the stop: " << SavedRecord(m_Data.Path());

    const GameRun lost = RunGame(
        {"--headless", "--data-dir", data, "--level", "2", "--autoplay", "--wrong-move", "--until-result"},
        m_Scratch.Path());
    // A lost level has its own exit code, 3, which sets it apart from a win (0) and from a command
    // line that cannot run (2).
    EXPECT_EQ(lost.ExitCode, 3) << lost.Output;
    EXPECT_NE(lost.Output.find("level_id_new:2, start_type:normal, level_result:fail"), std::string::npos)
        << lost.Output;
}

}  // namespace
