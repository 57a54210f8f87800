/*
 * Cuts one line into views of its cells and hands them out by position. The constructor does all
 * the splitting, ReadId goes to its fixed cell, and each visitor call takes the next cell through
 * ReadCell. The order of the visitor calls therefore decides which column fills which field. The
 * cells are views, so the line's text must outlive the reader.
 */
#include "game/datatables/TextRowReader.h"

#include <fmt/format.h>

#include "framework/datatable/DataTableException.h"
#include "game/datatables/DataTableExtension.h"
#include "game/datatables/TextCell.h"

namespace GameMain {

namespace {

std::string_view TrimQuotes(std::string_view cell) {
    std::size_t first = cell.find_first_not_of(DataTableExtension::DataTrimSeparators);
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(DataTableExtension::DataTrimSeparators) - first + 1);
}

}  // namespace

TextRowReader::TextRowReader(std::string_view line) {
    std::size_t start = 0;
    while (true) {
        // Two separators in a row give an empty cell between them, so the columns after it keep
        // their index.
        std::size_t end = line.find_first_of(DataTableExtension::DataSplitSeparators, start);
        // For the last cell end is npos, and the huge length that results is cut by substr to the
        // rest of the line. An empty line still gives one empty cell.
        m_Cells.push_back(TrimQuotes(line.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

template <class Parse>
void TextRowReader::ReadCell(std::size_t index, std::string_view field, Parse&& parse) {
    if (index >= m_Cells.size()) {
        throw Framework::DataTableException(
            fmt::format("cell {0} ({1}) is missing: the row has {2} cells.", index, field, m_Cells.size()));
    }
    try {
        parse(m_Cells[index]);
    } catch (const Framework::DataTableException& e) {
        // The parser knows only the text, so the position and field name are added here, as in
        // "cell 3 (Speed): 'x' is not an int."
        throw Framework::DataTableException(fmt::format("cell {0} ({1}): {2}", index, field, e.what()));
    }
}

int TextRowReader::ReadId() {
    int id = 0;
    ReadCell(IdCell, "Id", [&](std::string_view cell) { id = TextCell::ParseInt(cell); });
    return id;
}

void TextRowReader::operator()(std::string_view field, int& value) {
    // The counter moves on before the cell is read, so the first field takes cell 3 and the second
    // cell 4, whatever their types.
    ReadCell(m_NextCell++, field, [&](std::string_view cell) { value = TextCell::ParseInt(cell); });
}

void TextRowReader::operator()(std::string_view field, float& value) {
    ReadCell(m_NextCell++, field, [&](std::string_view cell) { value = TextCell::ParseFloat(cell); });
}

void TextRowReader::operator()(std::string_view field, bool& value) {
    ReadCell(m_NextCell++, field, [&](std::string_view cell) { value = TextCell::ParseBool(cell); });
}

void TextRowReader::operator()(std::string_view field, std::string& value) {
    // The assignment copies the characters, so the string does not depend on the line afterwards;
    // an empty cell is accepted.
    ReadCell(m_NextCell++, field, [&](std::string_view cell) { value = cell; });
}

}  // namespace GameMain
