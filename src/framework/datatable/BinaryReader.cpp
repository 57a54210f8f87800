/*
 * Decodes table primitives from a byte span, moving one shared position forward. Each read gets
 * its bytes through Take, the one place that checks bounds and advances.
 */
#include "framework/datatable/BinaryReader.h"

#include <bit>
#include <cstring>

#include "framework/datatable/DataTableException.h"

namespace Framework {

std::span<const std::uint8_t> BinaryReader::Take(std::size_t count) {
    // Comparing with what is left, rather than adding count to the position, can not overflow. A
    // refused read leaves the position alone.
    if (count > Remaining()) {
        throw DataTableException("unexpected end of data: " + std::to_string(count) + " bytes needed, " +
                                 std::to_string(Remaining()) + " left");
    }
    auto taken = m_Bytes.subspan(m_Position, count);
    m_Position += count;
    return taken;
}

std::uint8_t BinaryReader::ReadByte() {
    return Take(1)[0];
}

bool BinaryReader::ReadBoolean() {
    return ReadByte() != 0;
}

std::int32_t BinaryReader::Read7BitEncodedInt32() {
    constexpr int MaxBytes = 5;
    std::uint32_t value = 0;
    for (int i = 0; i < MaxBytes; ++i) {
        std::uint8_t b = ReadByte();
        // The bytes AC 02 give 0x2C, then 2 << 7: 44 + 256 = 300. Of a fifth byte, shifted by 28,
        // only the low four bits fit.
        value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    throw DataTableException("7 bit encoded int is invalid.");
}

float BinaryReader::ReadSingle() {
    auto bytes = Take(4);
    std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                         static_cast<std::uint32_t>(bytes[2]) << 16 |
                         static_cast<std::uint32_t>(bytes[3]) << 24;
    return std::bit_cast<float>(bits);
}

std::int64_t BinaryReader::ReadInt64() {
    auto bytes = Take(8);
    std::uint64_t bits = 0;
    // Starts at the last byte because it is the most significant, so the result is the same on any
    // host.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    return static_cast<std::int64_t>(bits);
}

std::string BinaryReader::ReadString() {
    std::int32_t length = Read7BitEncodedInt32();
    // Checked before the cast, which would turn a negative length into a huge count.
    if (length < 0) throw DataTableException("string length " + std::to_string(length) + " is invalid");
    auto bytes = Take(static_cast<std::size_t>(length));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace Framework
