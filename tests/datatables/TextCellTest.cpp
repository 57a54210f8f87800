// The text rules of cells: numbers, bools and the compound readers of DataTableExtension.
#include <gtest/gtest.h>

#include "framework/datatable/DataTableException.h"
#include "game/datatables/DataTableExtension.h"
#include "game/datatables/TextCell.h"

namespace {

using Framework::DataTableException;
using GameMain::DataTableExtension;
using GameMain::TextCell;

// Spaces around an int and a leading plus sign are accepted, and bool words match in more than one
// letter case. The expected floats 0.25, -1.5 and 2 have exact binary forms, so EXPECT_EQ needs no
// tolerance.
TEST(TextCell, ParsesNumbersAndBools) {
    EXPECT_EQ(TextCell::ParseInt("12"), 12);
    EXPECT_EQ(TextCell::ParseInt("-7"), -7);
    EXPECT_EQ(TextCell::ParseInt("+7"), 7);
    EXPECT_EQ(TextCell::ParseInt(" 3 "), 3);
    EXPECT_EQ(TextCell::ParseFloat("0.25"), 0.25f);
    EXPECT_EQ(TextCell::ParseFloat("-1.5"), -1.5f);
    EXPECT_EQ(TextCell::ParseFloat("2"), 2.0f);
    EXPECT_TRUE(TextCell::ParseBool("True"));
    EXPECT_TRUE(TextCell::ParseBool("TRUE"));
    EXPECT_FALSE(TextCell::ParseBool("false"));
}

TEST(TextCell, RefusesWhatIsNotItsType) {
    // The whole cell has to be a number, so "12x" and "1.5" fail instead of yielding 12 and 1.
    // 2147483648 is one more than a 32-bit int can hold, and a second sign is refused.
    for (const char* cell : {"", "12x", "1.5", "2147483648", "--1", "+-1", "abc"}) {
        EXPECT_THROW(TextCell::ParseInt(cell), DataTableException) << cell;
    }
    // "1e99" is well formed but far above the float maximum of about 3.4e38. "inf" and "nan" are
    // refused although standard parsers such as strtof accept them.
    for (const char* cell : {"", "0.25f", "inf", "nan", "1e99", "1,5"}) {
        EXPECT_THROW(TextCell::ParseFloat(cell), DataTableException) << cell;
    }
    for (const char* cell : {"", "yes", "1", "Truee"}) {
        EXPECT_THROW(TextCell::ParseBool(cell), DataTableException) << cell;
    }
}

TEST(TextCell, TheErrorQuotesTheCell) {
    try {
        TextCell::ParseInt("abc");
        FAIL() << "no error";
    } catch (const DataTableException& e) {
        EXPECT_STREQ(e.what(), "'abc' is not an int.");
    }
}

TEST(CompoundCells, ParseEveryKind) {
    EXPECT_EQ(DataTableExtension::ParseColor32("255,128,0,64"), (GameMain::Color32{255, 128, 0, 64}));
    EXPECT_EQ(DataTableExtension::ParseColor("1,0.5,0,1"), (Engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(DataTableExtension::ParseQuaternion("0,0,0,1"), (Engine::Quat{0, 0, 0, 1}));
    EXPECT_EQ(DataTableExtension::ParseRect("1,2,3,4"), (Engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(DataTableExtension::ParseVector2("1.5,-2"), (Engine::Vec2{1.5f, -2}));
    EXPECT_EQ(DataTableExtension::ParseVector3("1, 2, 3"), (Engine::Vec3{1, 2, 3}));
    EXPECT_EQ(DataTableExtension::ParseVector4("1,2,3,4"), (Engine::Vec4{1, 2, 3, 4}));
}

TEST(CompoundCells, RefuseWrongCountsAndRanges) {
    EXPECT_THROW(DataTableExtension::ParseVector3("1,2"), DataTableException);
    EXPECT_THROW(DataTableExtension::ParseVector3("1,2,3,4"), DataTableException);
    EXPECT_THROW(DataTableExtension::ParseVector2("1,x"), DataTableException);
    // A channel has to lie in 0 to 255. Narrowed to a byte without a check, 256 would turn into 0
    // and -1 into 255.
    EXPECT_THROW(DataTableExtension::ParseColor32("256,0,0,0"), DataTableException);
    EXPECT_THROW(DataTableExtension::ParseColor32("-1,0,0,0"), DataTableException);
    EXPECT_THROW(DataTableExtension::ParseRect(""), DataTableException);
}

}  // namespace
