// Plays one level headless in a game of its own, from the menu as --level does, by the autoplay (its hint
// or its wrong move) until its first result form, and says whether it ended as authored: the hint wins,
// the wrong move loses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Check {

enum class Play { Hint, WrongMove };

// None when the level ended as authored; else what happened, for the report. dataDir: an empty folder
// for the run's saves.
std::optional<std::string> PlayLevel(int level, Play play, const std::filesystem::path& dataDir);
// The same verdict for a run that ended with `exitCode` (an --until-result code).
std::optional<std::string> Verdict(int level, Play play, int exitCode);

}  // namespace Check
