/*
 * Plays a level by its autoplay, gathers figures while it runs, and turns the figures of many
 * levels into a table and lists of complaints. SurveyLevel drives a headless host frame by frame;
 * Sample looks at the live components at intervals and fills one LevelFacts. The remaining
 * functions work on finished facts alone: MeanMovesByChapter condenses them, and its result feeds
 * FormatChapterMoves and FallingMoves.
 */
#include "check/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "app/GameHost.h"
#include "app/ResultWatch.h"
#include "check/ElementKinds.h"
#include "engine/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/datatables/DRChapter.h"
#include "game/hints/TipController.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace Check {

namespace {

// Frames between two looks at what the level holds (molecules spawn and stones form while it plays).
constexpr long SampleEvery = 15;
// Given to each of the two waits in SurveyLevel separately: reaching play, and then reaching a
// result.
constexpr long FrameLimit = 20000;

// Both ends of a chapter's range count, so a chapter from 11 to 20 holds level 20. The first
// matching row wins; 0 stands for missing tables as well as for no match.
int ChapterOf(int level) {
    const auto* tables = GameMain::GameEntry::DataTable();
    const auto* chapters = tables ? tables->GetDataTable<GameMain::DRChapter>() : nullptr;
    if (!chapters) return 0;
    for (const GameMain::DRChapter& chapter : chapters->GetAllDataRows())
        if (level >= chapter.FirstLevel() && level <= chapter.LastLevel()) return chapter.Id();
    return 0;
}

// Notes what the live level holds now into `facts`; whether a level was there to look at.
bool Sample(const Engine::World& world, LevelFacts& facts, bool atStart) {
    std::vector<Engine::Component*> components;
    for (const auto& root : world.Roots())
        if (root->SceneId() != 0) root->GetComponentsInChildren(components, true);
    // Returning before `facts` is touched lets the caller treat the next look as the start again,
    // so the starting figures never come from an empty world.
    if (components.empty()) return false;
    int molecules = 0, bodies = 0;
    for (const Engine::Component* component : components) {
        if (std::string_view kind = KindOf(*component); !kind.empty()) facts.Kinds.insert(kind);
        if (IsMolecule(*component)) ++molecules;
        if (dynamic_cast<const Engine::RigidBody*>(component)) ++bodies;
        if (atStart)
            if (const auto* tip = dynamic_cast<const GameMain::TipController*>(component))
                facts.Moves = static_cast<int>(tip->m_HandleElements.size());
    }
    // Keeps the peak of the samples: counts of 12, 30 and 21 leave 30. A higher count between two
    // looks goes unnoticed.
    facts.Molecules = std::max(facts.Molecules, molecules);
    if (atStart) facts.Bodies = bodies;
    return true;
}

}  // namespace

LevelFacts SurveyLevel(int level, const std::filesystem::path& dataDir) {
    LevelFacts facts;
    facts.Level = level;
    App::AppOptions options;
    options.Headless = true;
    options.Level = level;
    options.Autoplay = true;
    options.DataDir = dataDir.string();
    App::GameHost host(options, Framework::DataPaths::Resolve(options.DataDir), nullptr);
    Engine::World& world = host.Game().World();
    const auto playing = [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureGame>(); };
    // Set in advance so that the early return below and a run without a result form both report a
    // timeout. Only a result seen by the watch replaces it.
    facts.Ending = App::AppOptions::ExitTimeOut;
    if (!host.RunHeadlessUntil(playing, FrameLimit)) return facts;
    facts.Chapter = ChapterOf(level);

    App::ResultWatch watch(world, App::AppOptions::UntilResultSeconds, [] {});
    const double start = world.GetTime().GameTime;
    bool started = false;
    long frame = 0;
    host.RunHeadlessUntil(
        [&] {
            // Looks at frames 0, 15, 30 and so on. Sample must stand left of the `||`: the other
            // way round, the first success would short-circuit every later look and freeze the
            // kinds and the molecule peak. Once `started` is true, the moves and bodies stay as
            // first noted.
            if (frame++ % SampleEvery == 0) started = Sample(world, facts, !started) || started;
            return watch.Seen() != App::ResultWatch::Result::None || watch.TimedOut();
        },
        FrameLimit);
    if (watch.Seen() == App::ResultWatch::Result::Success) {
        facts.SecondsToWin = world.GetTime().GameTime - start;
        facts.Ending = App::AppOptions::ExitSuccess;
    } else if (watch.Seen() == App::ResultWatch::Result::Fail) {
        facts.Ending = App::AppOptions::ExitFail;
    }
    return facts;
}

std::string FormatReport(const std::vector<LevelFacts>& levels) {
    std::string table = fmt::format("{:>5} {:>7} {:>5} {:>6} {:>9} {:>6}  {}\n", "level", "chapter", "moves",
                                    "win s", "molecules", "bodies", "kinds");
    for (const LevelFacts& facts : levels) {
        // Made into text first so that a level without a win shows "-" in the same right-aligned
        // column as the numbers.
        const std::string seconds = facts.SecondsToWin ? fmt::format("{:.1f}", *facts.SecondsToWin) : "-";
        table += fmt::format("{:>5} {:>7} {:>5} {:>6} {:>9} {:>6}  {}\n", facts.Level, facts.Chapter,
                             facts.Moves, seconds, facts.Molecules, facts.Bodies, fmt::join(facts.Kinds, ", "));
    }
    return table;
}

std::vector<std::string> RareKinds(const std::vector<LevelFacts>& levels, int minimum) {
    std::vector<std::string> rare;
    // Walks the campaign's list rather than the kinds seen, so a kind that no level uses is
    // reported with 0. A level counts once per kind, however many such elements it holds.
    for (std::string_view kind : CampaignKinds()) {
        const auto uses = std::ranges::count_if(levels, [&](const LevelFacts& f) { return f.Kinds.contains(kind); });
        if (uses < minimum)
            rare.push_back(fmt::format("the {0} appears in {1} level{2}, fewer than {3}.", kind, uses,
                                       uses == 1 ? "" : "s", minimum));
    }
    return rare;
}

std::vector<ChapterMoves> MeanMovesByChapter(const std::vector<LevelFacts>& levels) {
    // Maps a chapter to its sum of moves and its number of levels. The ordered map gives the
    // chapter order that FallingMoves relies on, and an entry exists only once a level was
    // counted, so the division below never meets zero. Levels of 3 and 4 moves give 3.5.
    std::map<int, std::pair<int, int>> movesAndLevels;
    for (const LevelFacts& facts : levels) {
        if (facts.Chapter == 0) continue;
        auto& [moves, count] = movesAndLevels[facts.Chapter];
        moves += facts.Moves;
        ++count;
    }
    std::vector<ChapterMoves> chapters;
    for (const auto& [chapter, totals] : movesAndLevels)
        chapters.push_back({chapter, static_cast<double>(totals.first) / totals.second});
    return chapters;
}

std::string FormatChapterMoves(const std::vector<ChapterMoves>& chapters) {
    std::vector<std::string> parts;
    for (const ChapterMoves& chapter : chapters)
        parts.push_back(fmt::format("{} {:.2f}", chapter.Chapter, chapter.Mean));
    return fmt::format("mean moves by chapter: {}\n", fmt::join(parts, ", "));
}

// The two rules are independent, so means of 2, 4 and 3 report the third chapter twice: below its
// neighbour, and not above the hardest. Equal neighbours pass the first rule, but a last chapter
// that merely ties the highest mean fails the second.
std::vector<std::string> FallingMoves(const std::vector<ChapterMoves>& chapters) {
    std::vector<std::string> falling;
    for (std::size_t i = 1; i < chapters.size(); ++i)
        if (chapters[i].Mean < chapters[i - 1].Mean)
            falling.push_back(fmt::format(
                "chapter {} asks {:.2f} moves on average, fewer than chapter {}'s {:.2f}.",
                chapters[i].Chapter, chapters[i].Mean, chapters[i - 1].Chapter, chapters[i - 1].Mean));
    // With no chapter, back() would be invalid. With one, the search below would cover an empty
    // range and the chapter would be compared with itself.
    if (chapters.size() < 2) return falling;
    const ChapterMoves& last = chapters.back();
    const auto hardest =
        std::ranges::max_element(chapters.begin(), chapters.end() - 1, {}, &ChapterMoves::Mean);
    if (last.Mean <= hardest->Mean)
        falling.push_back(
            fmt::format("chapter {}, the last, asks {:.2f} moves on average, no more than chapter {}'s "
                        "{:.2f}: it must be the hardest.",
                        last.Chapter, last.Mean, hardest->Chapter, hardest->Mean));
    return falling;
}

}  // namespace Check
