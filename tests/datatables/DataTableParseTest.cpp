// Whole-file parsing: line rules, quote trimming, errors that name file, line or record and cell or field,
// duplicate ids, and the lookups of a parsed table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datatables/TableTestSupport.h"
#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataTableException.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRMusic.h"
#include "game/datatables/DRStory.h"

namespace {

using PinfallTest::ErrorOf;

using Framework::DataTableException;
using GameMain::DRLevel;
using GameMain::DRStory;
using PinfallTest::AsBytes;
using PinfallTest::ParseTable;
using PinfallTest::ParseText;
using testing::HasSubstr;

// Tables are parsed from text in memory or from records built with BinaryWriter, then questioned
// through their lookups. Text is cut into lines and tab-separated cells, while a binary file is a
// run of records, each a length followed by an id and fields. Both forms refuse a repeated id and
// name the place of the first use. ErrorOf hands back the message of a failed parse, so the
// wording is part of what is tested.
TEST(TextTable, SkipsCommentsAndEmptyLinesAndCutsAtCrLfCrAndLf) {
    auto table = ParseText<DRLevel>(
        "#\tId\t\tLevelName\n"
        "#\t9\t\tLevelX\t1\t1\n"
        "\n"
        "\t1\tfirst\tLevel1\t25\t10\r\n"
        "\r\n"
        "\t2\tsecond\tLevel2\t30\t15\r"
        "\t3\tthird\tLevel3\t35\t20");
    // Id 9 stands on a comment line and must not count. Row 2 ends in a lone carriage return and
    // row 3 in nothing at all, yet both are rows of their own.
    ASSERT_EQ(table->Count(), 3);
    EXPECT_FALSE(table->HasDataRow(9));
    EXPECT_EQ(table->GetDataRow(1)->AwardCoin(), 10);
    EXPECT_EQ(table->GetDataRow(2)->AwardCoin(), 15);
    EXPECT_EQ(table->GetDataRow(3)->LevelName(), "Level3");
}

TEST(TextTable, ALastCellLosesItsCarriageReturn) {
    // DRMusic ends in a string cell, where a leftover carriage return would give "Menu\r". DRStory
    // below ends in an int cell.
    auto music = ParseText<GameMain::DRMusic>("\t1\t\tMenu\r\n\t2\t\tLevel\r\n");
    EXPECT_EQ(music->GetDataRow(1)->AssetName(), "Menu");
    EXPECT_EQ(music->GetDataRow(2)->AssetName(), "Level");
    auto story = ParseText<DRStory>("\t1\t\tTitle\tText\t4\r\n");
    EXPECT_EQ(story->GetDataRow(1)->UnlockLevel(), 4);
}

TEST(TextTable, TrimsQuotesAroundCellsButKeepsThemInside) {
    // All quotes at the two ends of a cell go, even doubled ones, so ""4"" reads as 4 and the
    // quoted id as 12. The Detail cell begins and ends with letters, so its inner quotes stay.
    auto table = ParseText<DRStory>("\t\"12\"\t\"any 'remark' 1.2.3\"\t\"a b\"\tsay \"hi\" now\t\"\"4\"\"\n");
    const DRStory* row = table->GetDataRow(12);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "a b");
    EXPECT_EQ(row->Detail(), "say \"hi\" now");
    EXPECT_EQ(row->UnlockLevel(), 4);
}

TEST(TextTable, IgnoresCellsAfterTheLastField) {
    // A file may therefore carry extra columns on the right that the row type does not know.
    auto table = ParseText<DRLevel>("\t1\t\tLevel1\t25\t10\textra\tmore\n");
    EXPECT_EQ(table->GetDataRow(1)->AwardCoin(), 10);
}

TEST(TextTable, ASkippedBomKeepsTheFirstCommentAComment) {
    // If the three BOM bytes stayed, the line would no longer start with '#' and would be read as
    // a row whose id cell is "Id".
    auto table = ParseText<DRLevel>("\xEF\xBB\xBF#\tId\n\t1\t\tLevel1\t25\t10\n");
    EXPECT_EQ(table->Count(), 1);
}

// Name becomes the suffix of the test name, so it must be unique and made of letters, digits or
// underscores. Message is compared whole.
struct BadTextCase {
    const char* Name;
    const char* Text;
    const char* Message;
};

class BadTextTable : public testing::TestWithParam<BadTextCase> {};

TEST_P(BadTextTable, FailsNamingFileLineAndCell) {
    EXPECT_EQ(ErrorOf([] { ParseText<DRLevel>(GetParam().Text, "Assets/GameMain/DataTables/Level.txt"); }),
              GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextTable,
    testing::Values(
        BadTextCase{
            "TooFewCells", "#\n\t1\t\tLevel1\t25\t10\n\t2\t\tLevel2\t25\n",
            "Data table 'Assets/GameMain/DataTables/Level.txt' line 3: cell 5 (AwardCoin) is missing: "
            "the row has 5 cells."},
        BadTextCase{"NoIdCell", "\n\n1\n",
                    "Data table 'Assets/GameMain/DataTables/Level.txt' line 3: cell 1 (Id) is missing: "
                    "the row has 1 cells."},
        BadTextCase{"BadInt", "\t1\t\tLevel1\tmany\t10\n",
                    "Data table 'Assets/GameMain/DataTables/Level.txt' line 1: cell 4 (AwardSkinProgress): "
                    "'many' is not an int."},
        BadTextCase{
            "BadId", "\tone\t\tLevel1\t1\t10\n",
            "Data table 'Assets/GameMain/DataTables/Level.txt' line 1: cell 1 (Id): 'one' is not an int."},
        BadTextCase{
            "DuplicateId", "\t1\t\tLevel1\t1\t10\n#\n\t1\t\tLevel2\t1\t10\n",
            "Data table 'Assets/GameMain/DataTables/Level.txt' line 3: id 1 is already used by line 1."}),
    [](const auto& info) { return info.param.Name; });

TEST(TextTable, AFailedParseKeepsTheRowsItHad) {
    auto table = ParseText<DRLevel>("\t1\t\tLevel1\t25\t10\n");
    // Row 5 is good and only row 6 fails, so the absence of id 5 afterwards shows that rows take
    // effect only once the whole text has parsed.
    EXPECT_THROW(table->ParseData("Level.txt", AsBytes("\t5\t\tLevel5\t25\t10\n\t6\t\tLevel6\tx\t10\n")),
                 DataTableException);
    EXPECT_EQ(table->Count(), 1);
    EXPECT_TRUE(table->HasDataRow(1));
    EXPECT_FALSE(table->HasDataRow(5));
}

TEST(TableLookups, ByIdCountHighestIdAndFileOrder) {
    // The highest id is neither last nor first and one id is negative, so neither file order nor a
    // sorted order could pass for the other.
    auto table = ParseText<DRLevel>("\t3\t\tC\t0\t0\n\t10\t\tJ\t0\t0\n\t-2\t\tNeg\t0\t0\n\t7\t\tG\t0\t0\n");
    EXPECT_EQ(table->Count(), 4);
    EXPECT_EQ(table->GetDataRow(10)->LevelName(), "J");
    EXPECT_EQ(table->GetDataRow(4), nullptr);
    EXPECT_EQ(table->GetMaxIdDataRow()->Id(), 10);
    std::vector<int> ids;
    for (const DRLevel& row : table->GetAllDataRows()) ids.push_back(row.Id());
    EXPECT_EQ(ids, (std::vector<int>{3, 10, -2, 7}));
}

TEST(BinaryTable, AnEmptyFileGivesAnEmptyTable) {
    // Zero bytes are a valid file with no records, and the highest-id lookup then answers null.
    auto table = ParseTable<DRLevel>("Level.bytes", {});
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(table->GetMaxIdDataRow(), nullptr);
    EXPECT_TRUE(table->GetAllDataRows().empty());
}

TEST(BinaryTable, TheNameDecidesTheEncoding) {
    EXPECT_TRUE(Framework::DataTableBase::IsBinaryAsset("Assets/GameMain/DataTables/Level.bytes"));
    EXPECT_FALSE(Framework::DataTableBase::IsBinaryAsset("Assets/GameMain/DataTables/Level.txt"));
    // The extension is matched with its case.
    EXPECT_FALSE(Framework::DataTableBase::IsBinaryAsset("Level.BYTES"));
}

// Builds only the body of a record, in the order DRLevel reads it; WriteRecord puts the length in
// front. LevelRecord(1, "Level1", 25, 300) is 11 bytes: one for the id, seven for the name with
// its length, one for 25 and two for 300.
PinfallTest::Bytes LevelRecord(int id, std::string_view name, int progress, int coins) {
    Framework::BinaryWriter record;
    record.Write7BitEncodedInt32(id);
    record.WriteString(name);
    record.Write7BitEncodedInt32(progress);
    record.Write7BitEncodedInt32(coins);
    return record.Bytes();
}

TEST(BinaryTable, ReadsRecordsAndSkipsBytesTheRowDidNotRead) {
    Framework::BinaryWriter file;
    PinfallTest::Bytes first = LevelRecord(1, "Level1", 25, 300);
    // The byte is added before WriteRecord, so the record length covers it. The parser has to move
    // on by that length and not from where the row stopped reading, or the second record would
    // start at 0xEE.
    first.push_back(0xEE);  // a field added later by a newer tool
    file.WriteRecord(first);
    file.WriteRecord(LevelRecord(2, "Level2", 25, 10));

    auto table = ParseTable<DRLevel>("Level.bytes", file.Bytes());
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetDataRow(1)->AwardCoin(), 300);
    EXPECT_EQ(table->GetDataRow(2)->LevelName(), "Level2");
}

TEST(BinaryTable, ARecordEndingBeforeItsLastFieldNamesRecordAndField) {
    Framework::BinaryWriter file;
    file.WriteRecord(LevelRecord(1, "Level1", 25, 10));
    PinfallTest::Bytes cut = LevelRecord(2, "Level2", 25, 10);
    // The byte removed is the whole AwardCoin value. WriteRecord then stores the shorter length,
    // so the file is consistent and only the row finds its record too short.
    cut.pop_back();
    file.WriteRecord(cut);
    EXPECT_THAT(
        ErrorOf([&] { ParseTable<DRLevel>("Level.bytes", file.Bytes()); }),
        testing::StartsWith("Data table 'Level.bytes' record 2: field AwardCoin: unexpected end of data"));
}

TEST(BinaryTable, ARecordLengthPastTheFileEndIsRefused) {
    // The first byte announces 9 bytes, but only two follow.
    PinfallTest::Bytes file = {0x09, 0x01, 0x00};
    EXPECT_EQ(
        ErrorOf([&] { ParseTable<DRLevel>("Level.bytes", file); }),
        "Data table 'Level.bytes' record 1: record length 9 runs past the end of the file (2 bytes left).");
}

TEST(BinaryTable, ADuplicateIdIsRefused) {
    Framework::BinaryWriter file;
    file.WriteRecord(LevelRecord(4, "A", 0, 0));
    file.WriteRecord(LevelRecord(4, "B", 0, 0));
    EXPECT_EQ(ErrorOf([&] { ParseTable<DRLevel>("Level.bytes", file.Bytes()); }),
              "Data table 'Level.bytes' record 2: id 4 is already used by record 1.");
}

}  // namespace
