// Reads the primitive encodings of binary table files from a byte span the caller keeps alive.
// Every read past the end throws DataTableException; nothing is read ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Framework {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    std::size_t Position() const { return m_Position; }
    std::size_t Remaining() const { return m_Bytes.size() - m_Position; }
    bool AtEnd() const { return m_Position == m_Bytes.size(); }
    void Skip(std::size_t count) { Take(count); }

    std::uint8_t ReadByte();
    // One byte: 0 is false, any other value true.
    bool ReadBoolean();
    // Seven bits per byte, lowest group first, at most five bytes.
    std::int32_t Read7BitEncodedInt32();
    // IEEE-754 single, little-endian.
    float ReadSingle();
    std::int64_t ReadInt64();
    // A 7-bit encoded byte count, then that many bytes of UTF-8.
    std::string ReadString();

private:
    std::span<const std::uint8_t> Take(std::size_t count);

    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Position = 0;
};

}  // namespace Framework
