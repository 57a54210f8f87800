/*
 * Tests level-name parsing, data folder resolution, the in-memory ring of log lines and the
 * service that puts a log file and a ring behind spdlog's default logger. The first two are tables
 * of cases run through one parameterised body each. The ring is driven through a local spdlog
 * logger and read back with RingLines. The service tests write through Engine::Log, which ends up
 * in the logger that Initialize installs, so they change process-wide state that their fixture has
 * to restore.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/log/DataPaths.h"
#include "framework/log/LogService.h"
#include "framework_support/TempDirectory.h"

namespace {

using Framework::DataPaths;
using Framework::LogRing;
using Framework::LogService;
using testing::ElementsAre;
using testing::HasSubstr;

struct LevelCase {
    const char* Text;
    // No value means the text must be refused.
    std::optional<spdlog::level::level_enum> Expected;
};

class LogLevelTest : public testing::TestWithParam<LevelCase> {};

// The match is exact and case-sensitive: "Info" gives no value although "info" is a level.
TEST_P(LogLevelTest, ParsesTheFourLevelNamesOnly) {
    EXPECT_EQ(LogService::ParseLevel(GetParam().Text), GetParam().Expected);
}

// "warn" and "trace" are names spdlog's own parser accepts, so handing the text straight to spdlog
// would fail these rows.
INSTANTIATE_TEST_SUITE_P(Names, LogLevelTest,
                         testing::Values(LevelCase{"debug", spdlog::level::debug},
                                         LevelCase{"info", spdlog::level::info},
                                         LevelCase{"warning", spdlog::level::warn},
                                         LevelCase{"error", spdlog::level::err},
                                         LevelCase{"warn", std::nullopt}, LevelCase{"Info", std::nullopt},
                                         LevelCase{"", std::nullopt}, LevelCase{"trace", std::nullopt}));

struct PathsCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // A variable missing from the map looks unset to Resolve; one mapped to "" looks set but
    // empty.
    std::map<std::string, std::string> Environment;
    // Empty when no folder was given on the command line.
    std::string DataDir;
    std::string ExpectedData;
    std::string ExpectedState;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in reports instead
// of a dump of its bytes.
void PrintTo(const PathsCase& c, std::ostream* out) {
    *out << c.Name;
}

class DataPathsTest : public testing::TestWithParam<PathsCase> {};

TEST_P(DataPathsTest, ResolvesFromTheEnvironmentOrTheCommandLine) {
    const auto& environment = GetParam().Environment;
    // Stands in for getenv, null for an unset name included. The returned pointer aims into the
    // case's own map, which outlives the call.
    const DataPaths paths = DataPaths::Resolve(GetParam().DataDir, [&](const char* name) -> const char* {
        auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(paths.Data, GetParam().ExpectedData);
    EXPECT_EQ(paths.State, GetParam().ExpectedState);
}

// A relative XDG value ("rel") and an empty one both fall back to the folder under HOME. An
// explicit data folder wins over XDG and serves as data and state alike, with no "pinfall" added:
// "/tmp/x" stays "/tmp/x".
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathsTest,
    testing::Values(PathsCase{"Home",
                              {{"HOME", "/home/p"}},
                              "",
                              "/home/p/.local/share/pinfall",
                              "/home/p/.local/state/pinfall"},
                    PathsCase{"Xdg",
                              {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}},
                              "",
                              "/d/pinfall",
                              "/s/pinfall"},
                    PathsCase{"RelativeXdgIgnored",
                              {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}, {"XDG_STATE_HOME", ""}},
                              "",
                              "/home/p/.local/share/pinfall",
                              "/home/p/.local/state/pinfall"},
                    PathsCase{"DataDirReplacesBoth",
                              {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}},
                              "/tmp/x",
                              "/tmp/x",
                              "/tmp/x"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DataPathsCreateTest, MakesBothOrNamesTheOneItCouldNotMake) {
    FrameworkTest::TempDirectory dir;
    std::string error;
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_TRUE((DataPaths{dir.Path() / "a/data", dir.Path() / "b/state"}.Create(error))) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "b/state"));

    // A plain file used as a parent folder makes creation fail whatever the user's permissions
    // are.
    const auto file = dir.Write("plain-file", "not a folder");
    // Folder "c" can be made, so the error has to name the state folder and not merely the first
    // one tried.
    EXPECT_FALSE((DataPaths{dir.Path() / "c", file / "state"}.Create(error)));
    EXPECT_THAT(error, HasSubstr((file / "state").string()));
}

// Copies the ring's lines, oldest first. ForEach hands out string views, so each line is copied
// into a string of its own.
std::vector<std::string> RingLines(LogRing& ring) {
    std::vector<std::string> lines;
    ring.ForEach([&](spdlog::level::level_enum, std::string_view text) { lines.emplace_back(text); });
    return lines;
}

TEST(LogRingTest, KeepsTheNewestLinesInOrder) {
    auto ring = std::make_shared<LogRing>(3);
    // With "%v" a line is the bare message, so the tests can compare whole texts.
    ring->set_pattern("%v");
    spdlog::logger logger("ring", ring);
    // Five lines into three places: "one" and "two" are pushed out.
    for (const char* text : {"one", "two", "three", "four", "five"}) logger.info(text);
    EXPECT_THAT(RingLines(*ring), ElementsAre("three", "four", "five"));
    ring->Clear();
    logger.info("six");
    EXPECT_THAT(RingLines(*ring), ElementsAre("six"));
}

TEST(LogRingTest, CutsLongLinesWithoutSplittingACharacter) {
    auto ring = std::make_shared<LogRing>(2);
    ring->set_pattern("%v");
    spdlog::logger logger("ring", ring);
    // The single byte in front puts character boundaries at 1, 4, 7 and so on, which the last
    // check below relies on.
    std::string text = "a";
    while (text.size() < LogRing::LineCapacity + 10) text += "场";  // three bytes each
    logger.info(text);
    const std::string kept = RingLines(*ring).at(0);
    EXPECT_LE(kept.size(), LogRing::LineCapacity);
    // Dropping a partial three-byte character costs at most two bytes. With a capacity of 9, for
    // example, 7 bytes would be kept, and 7 > 6.
    EXPECT_GT(kept.size(), LogRing::LineCapacity - 3);
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
    // Without the leading "a", whole characters must remain, so the rest divides by three.
    EXPECT_EQ((kept.size() - 1) % 3, 0u);
}

// Reads the whole file; one that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Puts the default logger back, so other tests' output is not written into a removed folder.
class LogServiceTest : public testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the logger is switched back
    // while m_Dir still exists.
    ~LogServiceTest() override { spdlog::set_default_logger(m_Previous); }

    // Taken while the fixture is being built, before a test body can call Initialize.
    std::shared_ptr<spdlog::logger> m_Previous = spdlog::default_logger();
    FrameworkTest::TempDirectory m_Dir;
};

TEST_F(LogServiceTest, WritesAtTheLevelToTheFileAndTheRing) {
    LogService log;
    log.Initialize(m_Dir.Path() / "state", spdlog::level::info);
    Engine::Log::Debug("hidden {0}", 1);
    Engine::Log::Info("加载场景：{0}", "Assets/GameMain/Scenes/Levels/Level1");
    // File output may still sit in a buffer, so it is flushed before the file is read.
    spdlog::default_logger()->flush();

    EXPECT_EQ(log.FilePath(), m_Dir.Path() / "state" / "pinfall.log");
    const std::string file = ReadFile(log.FilePath());
    EXPECT_THAT(file, HasSubstr("加载场景：Assets/GameMain/Scenes/Levels/Level1"));
    EXPECT_THAT(file, testing::Not(HasSubstr("hidden")));
    // A count of one shows that the level holds back the debug line from the ring as well as from
    // the file.
    ASSERT_EQ(log.Ring()->Count(), 1u);
    EXPECT_THAT(RingLines(*log.Ring()).at(0), HasSubstr("[info] 加载场景："));

    // The level can be changed after Initialize and applies from the next message on.
    log.SetLevel(spdlog::level::debug);
    Engine::Log::Debug("shown {0}", 2);
    EXPECT_EQ(log.Ring()->Count(), 2u);
}

TEST_F(LogServiceTest, EachRunStartsAFreshFileAndKeepsThePreviousOne) {
    LogService first;
    first.Initialize(m_Dir.Path(), spdlog::level::info);
    Engine::Log::Info("first run");
    // The first service is still alive here: starting the second one is what moves the old file to
    // pinfall.1.log.
    LogService second;
    second.Initialize(m_Dir.Path(), spdlog::level::info);
    Engine::Log::Info("second run");
    spdlog::default_logger()->flush();
    EXPECT_THAT(ReadFile(m_Dir.Path() / "pinfall.log"), testing::Not(HasSubstr("first run")));
    EXPECT_THAT(ReadFile(m_Dir.Path() / "pinfall.1.log"), HasSubstr("first run"));
}

TEST_F(LogServiceTest, AnUnopenableFileIsReportedAndTheRingStillWorks) {
    // The path needs a folder where this file stands, so the log file cannot be opened.
    const auto blocker = m_Dir.Write("blocker", "a file where the folder should be");
    LogService log;
    log.Initialize(blocker / "state", spdlog::level::info);
    EXPECT_TRUE(log.FilePath().empty());
    // The one line is the service's own report of the failure, kept in the ring because there is
    // no file to hold it.
    ASSERT_EQ(log.Ring()->Count(), 1u);
    EXPECT_THAT(RingLines(*log.Ring()).at(0), HasSubstr((blocker / "state" / "pinfall.log").string()));
}

}  // namespace
