// What each level is made of and what it asks of the player, found by playing it by its hint headless:
// the table `pinfall-check --report` prints, the rule that every kind of element appears in at least two
// levels of the campaign, and the rule that the moves a level asks for rise through the chapters.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Check {

struct LevelFacts {
    int Level = 0;
    int Chapter = 0;                    // 0 when no chapter holds the level
    int Moves = 0;                      // gestures of its solution
    std::set<std::string_view> Kinds;   // every kind seen in it, at the start or while it was played
    std::optional<double> SecondsToWin; // game seconds from the level's start to its success form
    int Molecules = 0;                  // the most fluid molecules alive at once
    int Bodies = 0;                     // rigid bodies at its start
    int Ending = 0;                     // how the run ended, as an --until-result exit code
};

// Plays the level by its hint in a game of its own (saves in dataDir, an empty folder).
LevelFacts SurveyLevel(int level, const std::filesystem::path& dataDir);

// The table, one row per level, with a header.
std::string FormatReport(const std::vector<LevelFacts>& levels);

// One line per campaign kind that fewer than `minimum` levels use.
std::vector<std::string> RareKinds(const std::vector<LevelFacts>& levels, int minimum = 2);

struct ChapterMoves {
    int Chapter = 0;
    double Mean = 0;  // moves of its levels' solutions, on average
};

// One entry per chapter that holds a level, in chapter order; levels of no chapter are left out.
std::vector<ChapterMoves> MeanMovesByChapter(const std::vector<LevelFacts>& levels);

// The line under the table: each chapter's mean moves.
std::string FormatChapterMoves(const std::vector<ChapterMoves>& chapters);

// One line for each chapter that asks fewer moves on average than the chapter before it, and one when the
// last chapter is not the hardest of all.
std::vector<std::string> FallingMoves(const std::vector<ChapterMoves>& chapters);

}  // namespace Check
