// Every table file the game ships parses with its row type, and the tables agree with one another and
// with the rules of play: chapters of four levels, a form per form id, reachable skins, a sound matrix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "datatables/TableTestSupport.h"
#include "game/datatables/DataRowTypes.h"

namespace {

using namespace GameMain;

// These tests read the table files from the source tree, at a path the build passes in as a macro,
// so an edit to a table is checked without running the game. LoadShipped parses one file with its
// row type and gives the caller ownership of the table. Single tables are checked for sound values
// first, then tables are checked against each other. The ShippedRules fixture joins the
// interaction matrix to its results and asks what happens when two kinds touch.
const std::filesystem::path TableDirectory =
    std::filesystem::path(PINFALL_SOURCE_ASSET_DIR) / "GameMain/DataTables";

template <class TRow>
std::unique_ptr<Framework::DataTable<TRow>> LoadShipped() {
    // Drops the leading "DR", so DRLevel is read from Level.txt.
    std::string name(TRow::RowName.substr(2));
    // Binary mode passes line endings and any BOM to the parser as they are in the file.
    std::ifstream file(TableDirectory / (name + ".txt"), std::ios::binary);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // When the file is missing, the code goes on with empty text.
    EXPECT_TRUE(file) << name << ".txt is missing";
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return PinfallTest::ParseText<TRow>(text, name + ".txt");
}

TEST(ShippedTables, EveryRowTypeHasAFileThatParses) {
    ForEachDataRowType([]<class TRow>() {
        SCOPED_TRACE(std::string(TRow::RowName));
        EXPECT_GT(LoadShipped<TRow>()->Count(), 0);
    });
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TableDirectory))
        files += entry.path().extension() == ".txt";
    // Looks from the files' side: a .txt file added to the directory fails here until the number
    // is raised with it.
    EXPECT_EQ(files, 13);
}

TEST(ShippedTables, ConstantsAreThoseThePlayIsTunedFor) {
    // The table is kept in a variable because it owns the rows that GetDataRow points to.
    auto constants = LoadShipped<DRConstant>();
    const DRConstant* constant = constants->GetDataRow(1);
    ASSERT_NE(constant, nullptr);
    EXPECT_GT(constant->RoleSpeed(), 0);
    EXPECT_GT(constant->BoltMoveSpeed(), 0);
    EXPECT_GT(constant->ArrowSpeed(), 0);
    EXPECT_GE(constant->GetCoinNum(), 1);
    EXPECT_GE(constant->BurnCoinNum(), 1);
    EXPECT_GT(constant->UIDelayTime(), 0);
    EXPECT_GT(constant->HightOffset(), 0);
}

TEST(ShippedTables, ChaptersHoldFourLevelsEachAndCoverEveryLevel) {
    auto chapters = LoadShipped<DRChapter>();
    auto levels = LoadShipped<DRLevel>();
    int chapterId = 0;
    for (const DRChapter& chapter : chapters->GetAllDataRows()) {
        // Ids must run 1, 2, 3 in file order, without gaps.
        EXPECT_EQ(chapter.Id(), ++chapterId);
        // Chapter 2, for example, spans levels 4 * 2 - 3 = 5 to 8.
        EXPECT_EQ(chapter.FirstLevel(), 4 * chapter.Id() - 3);
        EXPECT_EQ(chapter.LastLevel(), 4 * chapter.Id());
        EXPECT_FALSE(chapter.Title().empty());
        EXPECT_FALSE(chapter.BgAssetName().empty());
    }
    // The last chapter must end exactly at the highest level, so no level lies outside a chapter
    // and no chapter promises levels that do not exist.
    EXPECT_EQ(chapters->GetMaxIdDataRow()->LastLevel(), levels->GetMaxIdDataRow()->Id());
    int levelId = 0;
    for (const DRLevel& level : levels->GetAllDataRows()) {
        EXPECT_EQ(level.Id(), ++levelId);
        EXPECT_EQ(level.LevelName(), "Level" + std::to_string(level.Id()));
        EXPECT_GT(level.AwardCoin(), 0);
    }
}

TEST(ShippedTables, EverySkinIsUnlockedByTheLastLevelAndAffordable) {
    auto skins = LoadShipped<DRSkin>();
    auto levels = LoadShipped<DRLevel>();
    // Replays the success form's bookkeeping over a first run through every level.
    int progress = 0, unlocked = 1, coins = 0;
    for (const DRLevel& level : levels->GetAllDataRows()) {
        coins += level.AwardCoin();
        progress += level.AwardSkinProgress();
        // At most one skin is unlocked per level, and progress beyond 100 carries over. With 25 a
        // level, the fourth level would unlock skin 2 and leave 0.
        if (progress >= 100 && skins->HasDataRow(unlocked + 1)) {
            progress -= 100;
            ++unlocked;
            // Each skin is bought the moment it unlocks, so the next has to be paid for from what
            // is left. Prices or level awards that change can break this for any later skin.
            coins -= skins->GetDataRow(unlocked)->Price();
            EXPECT_GE(coins, 0) << "skin " << unlocked << " unlocked at level " << level.Id()
                                << " is not affordable";
        }
        // A skin button with no skin left to unlock would offer nothing.
        EXPECT_TRUE(progress < 100 || skins->HasDataRow(unlocked + 1)) << "level " << level.Id();
    }
    // The skins' ids have no gaps when the loop steps through them one by one, so the last id
    // unlocked equals the count.
    EXPECT_EQ(unlocked, skins->Count());
    EXPECT_GE(skins->Count(), 6);
    EXPECT_EQ(skins->GetDataRow(1)->Price(), 0);
}

TEST(ShippedTables, StoriesUnlockInOrderFromTheStart) {
    auto stories = LoadShipped<DRStory>();
    EXPECT_GE(stories->Count(), 6);
    // Starting at -1 lets the first story unlock at 0. Later ones may share an unlock level but
    // never go back to a lower one.
    int lastUnlock = -1, id = 0;
    for (const DRStory& story : stories->GetAllDataRows()) {
        EXPECT_EQ(story.Id(), ++id);
        EXPECT_GE(story.UnlockLevel(), lastUnlock);
        lastUnlock = story.UnlockLevel();
    }
    EXPECT_EQ(stories->GetDataRow(1)->UnlockLevel(), 0);
    // A story asking for more than the highest level could not be reached.
    EXPECT_LE(lastUnlock, LoadShipped<DRLevel>()->GetMaxIdDataRow()->Id());
}

TEST(ShippedTables, FormsMusicSoundsAndEntitiesTheCodeAsksFor) {
    auto forms = LoadShipped<DRUIForm>();
    // Ids paired with the asset name less its "Form" ending. The exact count below means a new
    // form has to be added to this list as well.
    const std::pair<int, const char*> formIds[] = {
        {1, "Chapter"}, {2, "Fail"},  {3, "Success"},   {4, "Game"},      {5, "Role"},
        {6, "Main"},    {7, "Story"}, {8, "SceneWait"}, {9, "FinishAll"}, {10, "Quit"}};
    EXPECT_EQ(forms->Count(), 10);
    for (auto [id, name] : formIds) {
        const DRUIForm* form = forms->GetDataRow(id);
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->AssetName(), std::string(name) + "Form");
        EXPECT_FALSE(form->UIGroupName().empty());
    }
    auto music = LoadShipped<DRMusic>();
    EXPECT_EQ(music->GetDataRow(1)->AssetName(), "Menu");
    EXPECT_EQ(music->GetDataRow(2)->AssetName(), "Level");
    EXPECT_EQ(LoadShipped<DREntity>()->GetDataRow(1)->AssetName(), "Smoke");
    EXPECT_EQ(LoadShipped<DREntity>()->GetDataRow(1)->GroupName(), "Effect");
    EXPECT_NE(LoadShipped<DRUISound>()->GetDataRow(1), nullptr);
    auto sounds = LoadShipped<DRSound>();
    for (const DRSound& sound : sounds->GetAllDataRows()) {
        EXPECT_GE(sound.Volume(), 0);
        EXPECT_LE(sound.Volume(), 1);
    }
}

// Kinds are plain numbers that serve both as row ids of the matrix and as the keys looked up
// within a row, so these constants must match the table files. Only the kinds named in the tests
// are listed. GoogleTest builds a new fixture for each test, which loads both tables afresh.
class ShippedRules : public testing::Test {
protected:
    static constexpr int Role = 1, Water = 2, Magma = 3, Monster = 4, Woman = 5, Treasure = 6, Weapon = 7,
                         Rock = 9, End = 11, Coin = 12, PoisonGas = 13, Cage = 14, Laser = 15;

    // The result of kind actor touching kind target, or none.
    const DRInteractiveResult* Result(int actor, int target) const {
        // Two steps: the actor's row gives a result id for the target, and that id is looked up in
        // the results. An id of 0 means nothing happens and yields null, since no result has that
        // id. A target outside the matrix throws instead.
        const DRElementInteraction* row = m_Matrix->GetDataRow(actor);
        return row ? m_Results->GetDataRow(row->GetInteractiveResult(target)) : nullptr;
    }
    // Death is recognised by the animation's name, so "Dead" and "Walk Dead" both count. Renaming
    // such an animation changes the answer. No result counts as no kill.
    bool Kills(int actor, int target) const {
        auto* result = Result(actor, target);
        return result && result->Animation().find("Dead") != std::string::npos;
    }

    std::unique_ptr<Framework::DataTable<DRElementInteraction>> m_Matrix =
        LoadShipped<DRElementInteraction>();
    std::unique_ptr<Framework::DataTable<DRInteractiveResult>> m_Results = LoadShipped<DRInteractiveResult>();
};

TEST_F(ShippedRules, TheMatrixIsSquareAndNamesOnlyExistingResults) {
    EXPECT_EQ(m_Matrix->Count(), 17);
    for (const DRElementInteraction& row : m_Matrix->GetAllDataRows()) {
        for (int k = 1; k <= row.InteractiveResultCount(); ++k) {
            int result = row.GetInteractiveResult(k);
            // Either the cell is 0 or its result exists, so a null from Result can only mean an
            // empty cell or an unknown actor.
            EXPECT_TRUE(result == 0 || m_Results->HasDataRow(result)) << row.Id() << " vs " << k;
        }
    }
    // If a result with id 0 were added, every empty cell would suddenly have an effect.
    EXPECT_FALSE(m_Results->HasDataRow(0));
}

TEST_F(ShippedRules, TheHeroWinsByTreasureCompanionAndEndZone) {
    for (int target : {Treasure, Woman, End}) {
        ASSERT_NE(Result(Role, target), nullptr) << target;
        EXPECT_TRUE(Result(Role, target)->Victory()) << target;
        // Winning must also end the hero's part in further contacts.
        EXPECT_FALSE(Result(Role, target)->InteractiveAgain()) << target;
    }
}

TEST_F(ShippedRules, EachContactWinsFromOneSideOnly) {
    // Both parties report a contact; two victories would start the victory cutscene twice.
    for (int actor = 1; actor <= 17; ++actor) {
        // Starting at actor visits each pair once, 153 in all, and includes a kind meeting itself.
        // There both pointers are the same result, so a victory would fail.
        for (int target = actor; target <= 17; ++target) {
            auto* a = Result(actor, target);
            auto* b = Result(target, actor);
            EXPECT_FALSE(a && b && a->Victory() && b->Victory()) << actor << " and " << target;
        }
    }
}

TEST_F(ShippedRules, DangersKillCharactersAndLosePlayersTheLevel) {
    for (int danger : {Magma, Monster, Weapon, Rock, PoisonGas, Laser}) {
        EXPECT_TRUE(Kills(Role, danger)) << danger;
        EXPECT_TRUE(Result(Role, danger)->Fail()) << danger;
        EXPECT_TRUE(Kills(Woman, danger)) << danger;
        EXPECT_TRUE(Result(Woman, danger)->Fail()) << danger;
    }
    // The same dangers without Monster itself. They kill a monster too, but its death must not
    // cost the player the level.
    for (int danger : {Magma, Weapon, Rock, PoisonGas, Laser}) {
        EXPECT_TRUE(Kills(Monster, danger)) << danger;
        EXPECT_FALSE(Result(Monster, danger)->Fail()) << danger;
    }
    // The monster's side of the contact that kills the hero above: it attacks and stays ready for
    // further contacts.
    EXPECT_EQ(Result(Monster, Role)->Animation(), "Attack");
    EXPECT_TRUE(Result(Monster, Role)->InteractiveAgain());
}

TEST_F(ShippedRules, FluidsCoinsTreasureAndCage) {
    // A result describes what happens to the actor, the first argument. Here the magma vanishes
    // and leaves "Stone" in its place.
    const DRInteractiveResult* cooled = Result(Magma, Water);
    ASSERT_NE(cooled, nullptr);
    EXPECT_EQ(cooled->NewElement(), "Stone");
    EXPECT_TRUE(cooled->Disappear());
    EXPECT_TRUE(Result(Coin, Role)->Disappear());
    EXPECT_TRUE(Result(Coin, Magma)->Disappear());
    // Losing the treasure to magma loses the level, although the hero is not touched.
    EXPECT_TRUE(Result(Treasure, Magma)->Fail());
    EXPECT_FALSE(Result(Treasure, Role)->Animation().empty());
    EXPECT_EQ(Result(Role, Cage), nullptr);
    EXPECT_EQ(Result(Role, Water), nullptr);
    // The hero's coin contacts count through a gate; a result there would stop the hero interacting.
    EXPECT_EQ(Result(Role, Coin), nullptr);
}

TEST(ShippedMonsterTypes, NoTypeAttacksItsOwnKind) {
    auto targets = LoadShipped<DRMonsterAttackTarget>();
    EXPECT_EQ(targets->Count(), 3);
    // A row's id is its own type, so this reads the diagonal. GetType throws for ids beyond 3,
    // which ties the row ids to the number of type columns.
    for (const DRMonsterAttackTarget& row : targets->GetAllDataRows()) EXPECT_FALSE(row.GetType(row.Id()));
    // One pair that must attack, so a table of nothing but False would not pass.
    EXPECT_TRUE(targets->GetDataRow(3)->GetType(1));
}

}  // namespace
