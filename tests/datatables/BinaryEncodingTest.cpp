// The binary primitives of table files: 7-bit ints, singles, strings, and the compound readers.
#include <gtest/gtest.h>

#include <chrono>

#include "datatables/TableTestSupport.h"
#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataTableException.h"
#include "game/datatables/BinaryReaderExtension.h"

namespace {

using Framework::BinaryReader;
using Framework::BinaryWriter;
using Framework::DataTableException;
using GameMain::BinaryReaderExtension;
using PinfallTest::Bytes;

// The tests pair BinaryWriter with BinaryReader, because the bytes carry no type marks and a
// reader must ask for values in exactly the order they were written. Some cases write and read
// back, ending with AtEnd to show that no byte is left over. Others hand the reader bytes built by
// hand, to fix the layout itself or to show that bad input throws DataTableException.
struct SevenBitCase {
    std::int32_t Value;
    Bytes Encoded;
};

class SevenBitTest : public testing::TestWithParam<SevenBitCase> {};

TEST_P(SevenBitTest, WritesAndReadsTheSameBytes) {
    BinaryWriter writer;
    writer.Write7BitEncodedInt32(GetParam().Value);
    EXPECT_EQ(writer.Bytes(), GetParam().Encoded);

    BinaryReader reader(GetParam().Encoded);
    EXPECT_EQ(reader.Read7BitEncodedInt32(), GetParam().Value);
    EXPECT_TRUE(reader.AtEnd());
}

// Each byte carries seven bits, lowest first, and its high bit says another follows: 300 gives
// 0x2C with the high bit set, 0xAC, then 300 >> 7 = 2. Negative values go out as unsigned 32-bit
// patterns, so they take all five bytes.
INSTANTIATE_TEST_SUITE_P(Values, SevenBitTest,
                         testing::Values(SevenBitCase{0, {0x00}}, SevenBitCase{127, {0x7F}},
                                         SevenBitCase{128, {0x80, 0x01}}, SevenBitCase{300, {0xAC, 0x02}},
                                         SevenBitCase{-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
                                         SevenBitCase{INT32_MIN, {0x80, 0x80, 0x80, 0x80, 0x08}},
                                         SevenBitCase{INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}));

TEST(SevenBitErrors, ASixthByteIsRefused) {
    // Five bytes already cover 32 bits, so a fifth byte that still asks for another is an error.
    Bytes sixBytes = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    BinaryReader reader(sixBytes);
    try {
        reader.Read7BitEncodedInt32();
        FAIL() << "no error";
    } catch (const DataTableException& e) {
        EXPECT_STREQ(e.what(), "7 bit encoded int is invalid.");
    }
}

TEST(SevenBitErrors, AnIntCutShortIsRefused) {
    // The high bit of 0xAC promises a second byte that the data does not have.
    Bytes cut = {0xAC};
    BinaryReader reader(cut);
    EXPECT_THROW(reader.Read7BitEncodedInt32(), DataTableException);
}

TEST(BinaryPrimitives, RoundTripInOrder) {
    BinaryWriter writer;
    writer.WriteSingle(0.25f);
    // Multi-byte UTF-8 characters next to ASCII expose a length counted in characters on one side
    // and in bytes on the other.
    writer.WriteString("岩浆 a");
    writer.WriteBoolean(true);
    writer.WriteInt64(-5);
    writer.WriteString("");

    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadSingle(), 0.25f);
    EXPECT_EQ(reader.ReadString(), "岩浆 a");
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadInt64(), -5);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryPrimitives, SingleIsLittleEndianAndAnyNonZeroByteIsTrue) {
    Bytes bytes = {0x00, 0x00, 0x80, 0x3F, 0x02};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadSingle(), 1.0f);
    EXPECT_TRUE(reader.ReadBoolean());
}

TEST(BinaryPrimitives, AStringLongerThanItsBytesIsRefused) {
    Bytes bytes = {0x05, 'a', 'b'};
    BinaryReader reader(bytes);
    EXPECT_THROW(reader.ReadString(), DataTableException);
}

TEST(BinaryPrimitives, ANegativeStringLengthIsRefused) {
    // These bytes decode to -1, which must be refused before it is used as a size.
    Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    BinaryReader reader(bytes);
    EXPECT_THROW(reader.ReadString(), DataTableException);
}

TEST(BinaryCompound, ReadsColoursVectorsAndRectsInFieldOrder) {
    BinaryWriter writer;
    for (std::uint8_t b : {255, 128, 0, 64}) writer.WriteByte(b);
    // Nine singles feed the rect (4), Vec3 (3) and Vec2 (2) exactly, so the quaternion read finds
    // nothing left and throws.
    for (float f : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f}) writer.WriteSingle(f);

    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(BinaryReaderExtension::ReadColor32(reader), (GameMain::Color32{255, 128, 0, 64}));
    EXPECT_EQ(BinaryReaderExtension::ReadRect(reader), (Engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(BinaryReaderExtension::ReadVector3(reader), (Engine::Vec3{5, 6, 7}));
    EXPECT_EQ(BinaryReaderExtension::ReadVector2(reader), (Engine::Vec2{8, 9}));
    EXPECT_THROW(BinaryReaderExtension::ReadQuaternion(reader), DataTableException);
}

TEST(BinaryCompound, DateTimeCountsTicksFromYearOne) {
    BinaryWriter writer;
    // A tick is 100 ns; the large number is the ticks from year 1 to 1970.
    writer.WriteInt64(621'355'968'000'000'000 + 10'000'000);  // one second into 1970
    writer.WriteInt64(-1);

    BinaryReader reader(writer.Bytes());
    GameMain::DateTime time = BinaryReaderExtension::ReadDateTime(reader);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count(), 1);
    EXPECT_THROW(BinaryReaderExtension::ReadDateTime(reader), DataTableException);
}

}  // namespace
