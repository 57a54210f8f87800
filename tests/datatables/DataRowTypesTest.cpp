// Every row type reads the same row from text and from binary; binary field order is checked against
// bytes built by hand; the keyed rows answer their lookups and fail with the exact messages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataTableException.h"
#include "game/datatables/DataRowTypes.h"

namespace {

using PinfallTest::ErrorOf;

using namespace GameMain;
using Framework::DataTableException;

using FieldValue = std::variant<int, float, bool, std::string>;
using Fields = std::vector<std::pair<std::string, FieldValue>>;

// Each row type's sample line is parsed from text, written out by WriteDataRow and parsed again
// from those bytes. VisitAllFields hands every visited field to this collector as a name and a
// value, so one comparison serves rows of any type. That round trip cannot notice a writer and a
// reader sharing the same wrong order, so the BinaryFieldOrder tests build their records by hand.
// The remaining tests cover rows that answer lookups by key and by index.
struct FieldCollector {
    Fields Collected;
    template <class T>
    void operator()(std::string_view name, const T& value) {
        // The variant also remembers which type it holds, so an int 1 and a float 1 would compare
        // unequal.
        Collected.emplace_back(std::string(name), value);
    }
};

template <class TRow>
Fields FieldsOf(const TRow& row) {
    FieldCollector collector;
    row.VisitAllFields(collector);
    return collector.Collected;
}

// One text line per row type, every field set to something other than its default.
const std::map<std::string_view, std::string_view>& SampleLines() {
    // Keyed by RowName. Cell 0, before the first tab, is empty, cell 1 is the id, cell 2 a remark,
    // and the row's own fields start at cell 3.
    static const std::map<std::string_view, std::string_view> lines = {
        {"DRConstant", "\t1\tremark\t0.15\t10\t0.3\t1\t0.5\t0.8\t2\t1\t3\t1.5\t0.6\t2.5\t12\t50"},
        {"DRMusic", "\t2\t\tLevel"},
        {"DRSound", "\t3\t\tCoin\t50\tTrue\t0.7\t1\t20.5"},
        {"DRUISound", "\t1\t\tButtonClick\t50\t0.9\ttrue"},
        {"DRUIForm", "\t8\t\tSceneWaitForm\tTop\tTrue\tTRUE"},
        {"DRChapter", "\t2\t\t熔岩洞穴\t5\t8\tChapterBg2"},
        {"DRLevel", "\t24\t\tLevel24\t25\t40"},
        {"DREntity", "\t1\t\tSmoke\tEffect"},
        {"DRSkin", "\t7\t\t7\t6\t国王\t150"},
        {"DRStory", "\t3\t\t熔岩之心\t岩浆会烧毁一切\t8"},
        {"DRElementInteraction", "\t4\tMonster\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t-17"},
        {"DRInteractiveResult", "\t6\t\tTrue\tWalk Dead\tTrue\tTrue\tStone\tTrue"},
        {"DRMonsterAttackTarget", "\t3\t\tTrue\tFalse\tTrue"},
    };
    return lines;
}

// ASSERT macros return from the enclosing function, which therefore has to return void.
template <class TRow>
void ExpectTextAndBinaryAgree(std::string_view line) {
    TRow fromText;
    ASSERT_TRUE(fromText.ParseDataRow(line));

    Framework::BinaryWriter writer;
    fromText.WriteDataRow(writer);
    PinfallTest::Bytes record = writer.Bytes();
    // With offset 2 and a length two short of the whole, a parser that ignored the offset would
    // take 0xAA as the start of the id.
    record.insert(record.begin(), {0xAA, 0xBB});  // the record need not start the span
    TRow fromBinary;
    ASSERT_TRUE(fromBinary.ParseDataRow(record, 2, record.size() - 2));

    EXPECT_EQ(FieldsOf(fromText), FieldsOf(fromBinary));
    // The requires test is settled at compile time for each row type, so plain rows without pairs
    // skip these comparisons and still compile.
    if constexpr (requires { fromText.InteractiveResultPairs(); }) {
        EXPECT_EQ(fromText.InteractiveResultPairs().Pairs(), fromBinary.InteractiveResultPairs().Pairs());
    }
    if constexpr (requires { fromText.TypePairs(); }) {
        EXPECT_EQ(fromText.TypePairs().Pairs(), fromBinary.TypePairs().Pairs());
    }
}

TEST(EveryRowType, ReadsTheSameRowFromTextAndBinary) {
    ForEachDataRowType([]<class TRow>() {
        SCOPED_TRACE(std::string(TRow::RowName));
        auto sample = SampleLines().find(TRow::RowName);
        // Returns from this call of the lambda only. A row type added without a sample line fails
        // here, under its own name.
        ASSERT_NE(sample, SampleLines().end()) << "no sample line";
        ExpectTextAndBinaryAgree<TRow>(sample->second);
    });
}

TEST(EveryRowType, RefusesARowWithItsLastFieldMissing) {
    ForEachDataRowType([]<class TRow>() {
        SCOPED_TRACE(std::string(TRow::RowName));
        std::string_view line = SampleLines().at(TRow::RowName);
        TRow row;
        // Cuts the last tab together with its cell, so the row is one cell short; "\t2\t\tLevel"
        // becomes "\t2\t".
        EXPECT_THROW(row.ParseDataRow(line.substr(0, line.rfind('\t'))), DataTableException);
    });
}

TEST(BinaryFieldOrder, InteractiveResultMatchesHandBuiltBytes) {
    Framework::BinaryWriter record;
    // An id of 300 needs two bytes, 0xAC 0x02, so an id read as a single byte would shift every
    // field after it. The binary record has no remark: the fields follow the id directly.
    record.Write7BitEncodedInt32(300);
    record.WriteBoolean(true);    // Disappear
    record.WriteString("Dead");   // Animation
    record.WriteBoolean(false);   // Victory
    record.WriteBoolean(true);    // Fail
    record.WriteString("Stone");  // NewElement
    record.WriteBoolean(true);    // InteractiveAgain
    ASSERT_EQ(record.Bytes()[0], 0xAC);

    DRInteractiveResult row;
    ASSERT_TRUE(row.ParseDataRow(record.Bytes(), 0, record.Bytes().size()));
    EXPECT_EQ(row.Id(), 300);
    EXPECT_TRUE(row.Disappear());
    EXPECT_EQ(row.Animation(), "Dead");
    EXPECT_FALSE(row.Victory());
    EXPECT_TRUE(row.Fail());
    EXPECT_EQ(row.NewElement(), "Stone");
    EXPECT_TRUE(row.InteractiveAgain());
}

TEST(BinaryFieldOrder, ConstantMixesSinglesAndSevenBitInts) {
    Framework::BinaryWriter record;
    record.Write7BitEncodedInt32(1);
    for (float f : {0.15f, 10.f, 0.3f, 1.f, 0.5f, 0.8f, 2.f}) record.WriteSingle(f);
    record.Write7BitEncodedInt32(1);    // GetCoinNum
    record.Write7BitEncodedInt32(200);  // BurnCoinNum, two bytes
    for (float f : {1.5f, 0.6f, 2.5f, 12.f}) record.WriteSingle(f);
    record.Write7BitEncodedInt32(50);  // ArrowForce

    DRConstant row;
    ASSERT_TRUE(row.ParseDataRow(record.Bytes(), 0, record.Bytes().size()));
    // The checked fields sit where the encoding changes: RoleSpeed is the last of the seven
    // singles, BurnCoinNum the last int before the next singles, UIDelayTime the first of those
    // and ArrowSpeed the last. A field read with the wrong encoding would disturb at least one of
    // them.
    EXPECT_EQ(row.RoleSpeed(), 2.f);
    EXPECT_EQ(row.BurnCoinNum(), 200);
    EXPECT_EQ(row.UIDelayTime(), 1.5f);
    EXPECT_EQ(row.ArrowSpeed(), 12.f);
    EXPECT_EQ(row.ArrowForce(), 50);
}

TEST(ElementInteractionLookups, AnswerByKindAndByIndex) {
    DRElementInteraction row;
    // The value for kind k is 100 + k, so an answer that is off by one is visible at once.
    ASSERT_TRUE(row.ParseDataRow(
        "\t4\t\t101\t102\t103\t104\t105\t106\t107\t108\t109\t110\t111\t112\t113\t114\t115\t116\t117"));
    EXPECT_EQ(row.InteractiveResultCount(), 17);
    EXPECT_EQ(row.GetInteractiveResult(1), 101);
    EXPECT_EQ(row.GetInteractiveResult(17), 117);
    // Kinds run from 1 to 17 and indexes from 0 to 16, so index i answers for kind i + 1.
    EXPECT_EQ(row.GetInteractiveResultAt(0), 101);
    EXPECT_EQ(row.GetInteractiveResultAt(16), 117);
    EXPECT_EQ(ErrorOf([&] { row.GetInteractiveResult(0); }), "GetInteractiveResult with invalid id '0'.");
    EXPECT_EQ(ErrorOf([&] { row.GetInteractiveResult(18); }), "GetInteractiveResult with invalid id '18'.");
    EXPECT_EQ(ErrorOf([&] { row.GetInteractiveResultAt(17); }),
              "GetInteractiveResultAt with invalid index '17'.");
    EXPECT_EQ(ErrorOf([&] { row.GetInteractiveResultAt(-1); }),
              "GetInteractiveResultAt with invalid index '-1'.");
}

TEST(ElementInteractionLookups, AReparseReplacesThePairs) {
    DRElementInteraction row;
    ASSERT_TRUE(row.ParseDataRow("\t1\t\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1"));
    // The same row object is parsed twice. If the second parse added to the old pairs instead of
    // replacing them, kind 1 could still answer 1.
    ASSERT_TRUE(row.ParseDataRow("\t1\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t9"));
    EXPECT_EQ(row.GetInteractiveResult(1), 0);
    EXPECT_EQ(row.GetInteractiveResult(17), 9);
}

TEST(MonsterAttackTargetLookups, AnswerByTypeAndByIndex) {
    DRMonsterAttackTarget row;
    // The lower-case "true" is deliberate input: the case of a boolean cell does not matter here.
    ASSERT_TRUE(row.ParseDataRow("\t2\t\tTrue\tFalse\ttrue"));
    EXPECT_EQ(row.TypeCount(), 3);
    EXPECT_TRUE(row.GetType(1));
    EXPECT_FALSE(row.GetType(2));
    EXPECT_TRUE(row.GetType(3));
    // Index 1 is type 2, the one False cell.
    EXPECT_FALSE(row.GetTypeAt(1));
    EXPECT_EQ(ErrorOf([&] { row.GetType(4); }), "GetType with invalid id '4'.");
    EXPECT_EQ(ErrorOf([&] { row.GetType(0); }), "GetType with invalid id '0'.");
    EXPECT_EQ(ErrorOf([&] { row.GetTypeAt(3); }), "GetTypeAt with invalid index '3'.");
}

}  // namespace
