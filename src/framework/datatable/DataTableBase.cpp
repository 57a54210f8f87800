/*
 * Parses a whole table file into rows and looks them up by id. ParseData picks the binary or text
 * path by asset name, cuts the content into records or lines, and passes each to a Builder, which
 * makes a row through the derived table's NewRow and has the row parse itself. Only when the whole
 * file has passed does the Builder move its rows and index into the table. Errors leave as a
 * DataTableException that names the asset and the place in it.
 */
#include "framework/datatable/DataTableBase.h"

#include <fmt/format.h>

#include <functional>

#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/DataTableException.h"

namespace Framework {

namespace {

// The comparison is case-sensitive: a name ending in ".BYTES" is read as text.
constexpr std::string_view BinarySuffix = ".bytes";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Spreadsheet exports often start with a byte-order mark; it would otherwise hide a first comment line.
std::string_view TextOf(std::span<const std::uint8_t> content) {
    std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    return text;
}

// Cuts the next line at CR, LF or CR LF; returns false once the text is used up.
bool NextLine(std::string_view text, std::size_t& position, std::string_view& line) {
    if (position >= text.size()) return false;
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        line = text.substr(position);
        position = text.size();
        return true;
    }
    line = text.substr(position, end - position);
    // A CR LF pair counts as one break: in "a\r\nb" the break is at 1 and the next line starts at
    // 3. Without this the LF would yield an extra empty line and throw off the line numbers.
    bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    position = end + (crLf ? 2 : 1);
    return true;
}

}  // namespace

// Collects the rows of one file aside, so a failure half-way leaves the table as it was.
class DataTableBase::Builder {
public:
    Builder(const DataTableBase& table, std::string_view assetName)
        : m_Table(table), m_AssetName(assetName) {}

    [[noreturn]] void Fail(const std::string& location, std::string_view message) const {
        throw DataTableException(fmt::format("Data table '{0}' {1}: {2}", m_AssetName, location, message));
    }

    void AddRow(const std::string& location, const std::function<bool(DataRowBase&)>& parse) {
        std::unique_ptr<DataRowBase> row = m_Table.NewRow();
        try {
            if (!parse(*row)) Fail(location, "the row parser refused the row.");
        } catch (const DataTableException& e) {
            Fail(location, e.what());
        }
        // The id can be read only after parsing has filled the row. It is mapped to the index the
        // row is about to take, so the push below must follow.
        auto [found, added] = m_IndexById.try_emplace(row->Id(), m_Rows.size());
        if (!added) {
            Fail(location,
                 fmt::format("id {0} is already used by {1}.", row->Id(), m_Locations[found->second]));
        }
        // Ids 5, 9, 7 set the index to 0, then 1, and leave it at 1.
        if (m_Rows.empty() || row->Id() > m_Rows[m_MaxIdIndex]->Id()) m_MaxIdIndex = m_Rows.size();
        m_Rows.push_back(std::move(row));
        m_Locations.push_back(location);
    }

    void CommitTo(DataTableBase& table) {
        // The assignment frees the old rows, so a row pointer must not be kept across a successful
        // parse. The rows and both kinds of index belong together and are replaced together.
        table.m_Rows = std::move(m_Rows);
        table.m_IndexById = std::move(m_IndexById);
        table.m_MaxIdIndex = m_MaxIdIndex;
    }

private:
    const DataTableBase& m_Table;
    std::string_view m_AssetName;
    std::vector<std::unique_ptr<DataRowBase>> m_Rows;
    std::unordered_map<int, std::size_t> m_IndexById;
    // Runs parallel to m_Rows, so a duplicate id can name the place that used it first.
    std::vector<std::string> m_Locations;
    std::size_t m_MaxIdIndex = 0;
};

bool DataTableBase::IsBinaryAsset(std::string_view assetName) {
    return assetName.ends_with(BinarySuffix);
}

const DataRowBase* DataTableBase::FindRow(int id) const {
    auto found = m_IndexById.find(id);
    return found == m_IndexById.end() ? nullptr : m_Rows[found->second].get();
}

void DataTableBase::ParseData(std::string_view assetName, std::span<const std::uint8_t> content) {
    Builder builder(*this, assetName);
    if (IsBinaryAsset(assetName)) {
        // Each record is its 7-bit length, then that many bytes; the next starts right after them.
        BinaryReader reader(content);
        for (int record = 1; !reader.AtEnd(); ++record) {
            std::string location = fmt::format("record {0}", record);
            std::int32_t length = 0;
            try {
                length = reader.Read7BitEncodedInt32();
            } catch (const DataTableException& e) {
                builder.Fail(location, fmt::format("bad record length: {0}", e.what()));
            }
            // The negative test comes first, since the cast would make such a length a huge
            // number.
            if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) {
                builder.Fail(location,
                             fmt::format("record length {0} runs past the end of the file ({1} bytes left).",
                                         length, reader.Remaining()));
            }
            // Taken before Skip, because the row parser gets the whole content plus an offset.
            // Skipping by the stated length puts the next record in place however many bytes the
            // parser uses.
            std::size_t start = reader.Position();
            reader.Skip(static_cast<std::size_t>(length));
            builder.AddRow(location, [&](DataRowBase& row) {
                return row.ParseDataRow(content, start, static_cast<std::size_t>(length));
            });
        }
    } else {
        std::string_view text = TextOf(content);
        std::size_t position = 0;
        std::string_view line;
        // Skipped lines are counted too, so the number in an error matches the file.
        for (int lineNumber = 1; NextLine(text, position, line); ++lineNumber) {
            if (line.empty() || line.front() == '#') continue;
            builder.AddRow(fmt::format("line {0}", lineNumber),
                           [&](DataRowBase& row) { return row.ParseDataRow(line); });
        }
    }
    // A file with no rows also gets here and empties the table.
    builder.CommitTo(*this);
}

}  // namespace Framework
