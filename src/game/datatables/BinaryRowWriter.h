// Writes a row's fields in their binary encodings, in the order the binary reader expects them.
// A field visitor of DataRow::WriteDataRow; it appends to a writer the caller owns.
#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/BinaryWriter.h"

namespace GameMain {

class BinaryRowWriter {
public:
    explicit BinaryRowWriter(Framework::BinaryWriter& writer) : m_Writer(writer) {}

    void operator()(std::string_view, const int& value) { m_Writer.Write7BitEncodedInt32(value); }
    void operator()(std::string_view, const float& value) { m_Writer.WriteSingle(value); }
    void operator()(std::string_view, const bool& value) { m_Writer.WriteBoolean(value); }
    void operator()(std::string_view, const std::string& value) { m_Writer.WriteString(value); }

private:
    Framework::BinaryWriter& m_Writer;
};

}  // namespace GameMain
