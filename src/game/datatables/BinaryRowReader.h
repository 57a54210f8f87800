// Reads one binary-table record into a row: the Id, then every field in order, each in its encoding.
// A field visitor of DataRow; it lives for one parse and views the caller's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/datatable/BinaryReader.h"

namespace GameMain {

class BinaryRowReader {
public:
    // The record is bytes [startIndex, startIndex + length); throws when that runs past the span.
    BinaryRowReader(std::span<const std::uint8_t> bytes, std::size_t startIndex, std::size_t length);

    int ReadId();
    void operator()(std::string_view field, int& value);
    void operator()(std::string_view field, float& value);
    void operator()(std::string_view field, bool& value);
    void operator()(std::string_view field, std::string& value);

private:
    template <class Read>
    void ReadField(std::string_view field, Read&& read);

    Framework::BinaryReader m_Reader;
};

}  // namespace GameMain
