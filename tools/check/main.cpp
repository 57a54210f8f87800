// pinfall-check: loads every level file through the game's loader, then plays every numbered level
// headless twice, by its hint (it must be won) and by its wrong move (it must be lost). Prints each
// problem naming its level; exits 0 when there is none, 1 otherwise, 2 on a bad command line. --report
// also prints what each level is made of and fails a campaign in which a kind of element is rare or the
// moves do not rise through the chapters.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check/LevelFileCheck.h"
#include "check/LevelFiles.h"
#include "check/LevelPlayCheck.h"
#include "check/LevelReport.h"
#include "framework/log/LogService.h"
#include "framework/resource/AssetRoot.h"

namespace {

// A fresh folder for the runs' saves and logs, gone when the check ends.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pinfall-check-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~WorkFolder() {
        std::error_code error;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool Made() const { return !m_Path.empty(); }
    std::filesystem::path Sub(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

// Plays every numbered level by its hint and by its wrong move. With `report`, the hint's run also surveys
// the level into `facts`.
std::vector<std::string> PlayAll(const std::vector<Check::LevelFile>& files, const WorkFolder& work,
                                 std::vector<Check::LevelFacts>* facts) {
    std::vector<std::string> problems;
    int run = 0;
    const auto note = [&](std::optional<std::string> problem) {
        if (problem) problems.push_back(std::move(*problem));
    };
    for (const Check::LevelFile& file : files) {
        if (file.Level == 0) continue;
        const auto folder = [&] { return work.Sub("run" + std::to_string(++run)); };
        if (facts) {
            facts->push_back(Check::SurveyLevel(file.Level, folder()));
            note(Check::Verdict(file.Level, Check::Play::Hint, facts->back().Ending));
        } else {
            note(Check::PlayLevel(file.Level, Check::Play::Hint, folder()));
        }
        note(Check::PlayLevel(file.Level, Check::Play::WrongMove, folder()));
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "pinfall-check: every level file loads, every level is won by its hint and lost by its wrong move."};
    std::optional<int> only;
    bool report = false;
    std::string logLevel = "error";
    cli.add_option("--level", only, "Check level N only")->check(CLI::PositiveNumber);
    cli.add_flag("--report", report,
                 "Print a table of every level (chapter, moves, kinds of element, seconds to win, molecules, "
                 "bodies) and each chapter's mean moves; fail when a kind of element appears in fewer than "
                 "two levels, "
                 "a chapter asks fewer moves than the one before it or the last chapter is not the hardest");
    cli.add_option("--log-level", logLevel, "The game's log while it plays: debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    CLI11_PARSE(cli, argc, argv);

    WorkFolder work;
    if (!work.Made()) {
        std::cerr << "pinfall-check: no temporary folder to play in\n";
        return 1;
    }
    Framework::LogService log;
    log.Initialize(work.Sub("state"),
                   Framework::LogService::ParseLevel(logLevel).value_or(spdlog::level::err));

    std::vector<Check::LevelFile> files =
        Check::FindLevelFiles(Framework::AssetRoot::FindDefault().Directory());
    if (only) std::erase_if(files, [&](const Check::LevelFile& file) { return file.Level != *only; });
    if (files.empty()) {
        std::cerr << "pinfall-check: no level file to check\n";
        return 1;
    }
    const std::size_t count = files.size();
    // A file that does not load is reported once and not played.
    std::vector<std::string> problems =
        Check::CheckLevelFiles(files, Framework::DataPaths::Resolve(work.Sub("files")));
    std::vector<Check::LevelFacts> facts;
    for (std::string& problem : PlayAll(files, work, report ? &facts : nullptr))
        problems.push_back(std::move(problem));
    if (report) {
        const std::vector<Check::ChapterMoves> chapters = Check::MeanMovesByChapter(facts);
        std::cout << Check::FormatReport(facts) << Check::FormatChapterMoves(chapters) << std::flush;
        // A single level says nothing about the campaign's variety or its curve.
        if (!only) {
            for (std::string& rare : Check::RareKinds(facts)) problems.push_back(std::move(rare));
            for (std::string& falling : Check::FallingMoves(chapters)) problems.push_back(std::move(falling));
        }
    }
    for (const std::string& problem : problems) std::cerr << "pinfall-check: " << problem << "\n";
    if (!problems.empty()) return 1;
    std::cout << "pinfall-check: " << count
              << " level files load; each level is won by its hint and lost by its wrong move.\n";
    return 0;
}
