// Appends the primitive encodings of binary table files to a growing byte buffer it owns.
// The counterpart of BinaryReader, used to convert text tables and to build test records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Framework {

class BinaryWriter {
public:
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

    void WriteByte(std::uint8_t value) { m_Bytes.push_back(value); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    // Negative values take five bytes (their two's-complement bit pattern).
    void Write7BitEncodedInt32(std::int32_t value);
    void WriteSingle(float value);
    void WriteInt64(std::int64_t value);
    void WriteString(std::string_view value);
    void WriteBytes(const std::vector<std::uint8_t>& bytes);
    // One record of a binary table file: its 7-bit encoded length, then its bytes.
    void WriteRecord(const std::vector<std::uint8_t>& record);

private:
    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace Framework
