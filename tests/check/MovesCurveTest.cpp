/*
 * Checks how the mean number of moves per chapter is worked out, printed and judged. Campaign
 * turns plain pairs into level facts, and Check::MeanMovesByChapter averages these into one entry
 * per chapter. One test compares the entries and their printed line; the other hands them to
 * Check::FallingMoves and compares its complaints word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/LevelReport.h"

namespace {

// A campaign from (chapter, moves) pairs, one per level.
std::vector<Check::LevelFacts> Campaign(const std::vector<std::pair<int, int>>& levels) {
    std::vector<Check::LevelFacts> facts;
    for (const auto& [chapter, moves] : levels) {
        Check::LevelFacts level;
        // Levels are numbered from 1 in the order given.
        level.Level = static_cast<int>(facts.size()) + 1;
        level.Chapter = chapter;
        level.Moves = moves;
        facts.push_back(level);
    }
    return facts;
}

TEST(MovesCurve, MeansAreTakenPerChapterInChapterOrderAndLevelsOfNoChapterLeftOut) {
    const auto chapters =
        Check::MeanMovesByChapter(Campaign({{2, 2}, {1, 1}, {1, 2}, {0, 9}, {2, 3}, {1, 2}, {1, 2}}));
    // Chapter 1 has 1, 2, 2 and 2 moves, 7 / 4 = 1.75; chapter 2 has 2 and 3, giving 2.5. The 9
    // moves of chapter 0 appear nowhere, and chapter 1 comes first although the input starts with
    // chapter 2.
    ASSERT_EQ(chapters.size(), 2u);
    EXPECT_EQ(chapters[0].Chapter, 1);
    EXPECT_DOUBLE_EQ(chapters[0].Mean, 1.75);
    EXPECT_EQ(chapters[1].Chapter, 2);
    EXPECT_DOUBLE_EQ(chapters[1].Mean, 2.5);
    EXPECT_EQ(Check::FormatChapterMoves(chapters), "mean moves by chapter: 1 1.75, 2 2.50\n");
}

TEST(MovesCurve, ChaptersMustNotFallAndTheLastMustBeTheHardest) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Levels;
        // Complaints expected, in this order; empty when the curve is accepted.
        std::vector<std::string> Problems;
    };
    // A chapter is held against the one before it, but the last against the highest earlier mean.
    // With means 1, 3, 2, 2 chapter 4 does not fall below chapter 3, yet is reported against
    // chapter 2's 3.00.
    const std::vector<Case> cases = {
        {"rising, level chapters allowed", {{1, 1}, {1, 2}, {2, 2}, {2, 2}, {3, 2}, {3, 2}, {4, 3}}, {}},
        {"a chapter below the one before",
         {{1, 2}, {2, 1}, {2, 2}, {3, 3}},
         {"chapter 2 asks 1.50 moves on average, fewer than chapter 1's 2.00."}},
        {"the last only as hard as the one before",
         {{1, 1}, {2, 3}, {3, 3}},
         {"chapter 3, the last, asks 3.00 moves on average, no more than chapter 2's 3.00: it must be the "
          "hardest."}},
        {"the last below an earlier peak",
         {{1, 1}, {2, 3}, {3, 2}, {4, 2}},
         {"chapter 3 asks 2.00 moves on average, fewer than chapter 2's 3.00.",
          "chapter 4, the last, asks 2.00 moves on average, no more than chapter 2's 3.00: it must be the "
          "hardest."}},
        {"one chapter has nothing to rise from", {{1, 2}, {1, 2}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check::FallingMoves(Check::MeanMovesByChapter(Campaign(c.Levels))), c.Problems) << c.Name;
}

}  // namespace
