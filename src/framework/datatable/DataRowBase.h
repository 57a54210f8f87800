// Base of every data-table row: its key and its two parsers, one per file encoding.
// Rows are created and owned by their DataTable; parsers throw DataTableException on a malformed row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;

    virtual int Id() const = 0;
    // Fills the row from one line of a text table (comment and empty lines never reach it).
    virtual bool ParseDataRow(std::string_view dataRowString) = 0;
    // Fills the row from the record bytes [startIndex, startIndex + length) of a binary table.
    virtual bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, std::size_t startIndex,
                              std::size_t length) = 0;
};

}  // namespace Framework
