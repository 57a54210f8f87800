/*
 * Encodes values in the byte layouts BinaryReader decodes, each call appending to the end of one
 * buffer. Shifts fix the byte order as lowest first, whatever the host.
 */
#include "framework/datatable/BinaryWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace Framework {

void BinaryWriter::Write7BitEncodedInt32(std::int32_t value) {
    // Unsigned, so the right shift brings in zeros and the loop ends for negative values too.
    auto bits = static_cast<std::uint32_t>(value);
    while (bits >= 0x80) {
        // The cast keeps the low eight bits, seven of value and the continuation flag: 300 is
        // written as AC, then 300 >> 7 = 2 as 02.
        WriteByte(static_cast<std::uint8_t>(bits | 0x80));
        bits >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(bits));
}

void BinaryWriter::WriteSingle(float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::WriteInt64(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view value) {
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("string too long for a binary table");
    }
    Write7BitEncodedInt32(static_cast<std::int32_t>(value.size()));
    m_Bytes.insert(m_Bytes.end(), value.begin(), value.end());
}

void BinaryWriter::WriteBytes(const std::vector<std::uint8_t>& bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::WriteRecord(const std::vector<std::uint8_t>& record) {
    // Checked before anything is written, so a refused record leaves the buffer unchanged.
    if (record.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("record too long for a binary table");
    }
    Write7BitEncodedInt32(static_cast<std::int32_t>(record.size()));
    WriteBytes(record);
}

}  // namespace Framework
