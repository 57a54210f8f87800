/*
 * Reads one row's fields from a slice of a larger byte block. The constructor cuts the slice
 * through Record, and the typed operators then take their values from m_Reader in turn, so fields
 * must be asked for in the order they are stored. ReadField wraps each read to add the field's
 * name to an error.
 */
#include "game/datatables/BinaryRowReader.h"

#include <fmt/format.h>

#include "framework/datatable/DataTableException.h"

namespace GameMain {

namespace {

std::span<const std::uint8_t> Record(std::span<const std::uint8_t> bytes, std::size_t startIndex,
                                     std::size_t length) {
    // Subtracting avoids a sum that could wrap around, and the first test keeps the subtraction
    // from going below zero. Of 10 bytes, a record at 8 with length 4 fails, since only 2 remain.
    if (startIndex > bytes.size() || length > bytes.size() - startIndex) {
        throw Framework::DataTableException(fmt::format("record bytes {0}..{1} run past the {2} bytes given.",
                                                        startIndex, startIndex + length, bytes.size()));
    }
    return bytes.subspan(startIndex, length);
}

}  // namespace

BinaryRowReader::BinaryRowReader(std::span<const std::uint8_t> bytes, std::size_t startIndex,
                                 std::size_t length)
    : m_Reader(Record(bytes, startIndex, length)) {}

template <class Read>
void BinaryRowReader::ReadField(std::string_view field, Read&& read) {
    try {
        read();
    } catch (const Framework::DataTableException& e) {
        // Rethrown as the same type, so callers need only one handler; a failed read leaves the
        // caller's value unassigned.
        throw Framework::DataTableException(fmt::format("field {0}: {1}", field, e.what()));
    }
}

int BinaryRowReader::ReadId() {
    int id = 0;
    ReadField("Id", [&] { id = m_Reader.Read7BitEncodedInt32(); });
    return id;
}

void BinaryRowReader::operator()(std::string_view field, int& value) {
    ReadField(field, [&] { value = m_Reader.Read7BitEncodedInt32(); });
}

void BinaryRowReader::operator()(std::string_view field, float& value) {
    ReadField(field, [&] { value = m_Reader.ReadSingle(); });
}

void BinaryRowReader::operator()(std::string_view field, bool& value) {
    ReadField(field, [&] { value = m_Reader.ReadBoolean(); });
}

void BinaryRowReader::operator()(std::string_view field, std::string& value) {
    ReadField(field, [&] { value = m_Reader.ReadString(); });
}

}  // namespace GameMain
