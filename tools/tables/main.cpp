// pinfall-tables: dump a data table (text or binary by its name) as JSON, or convert a text table to binary.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "TableJson.h"
#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataTable.h"
#include "game/datatables/DataRowTypes.h"

namespace {

// Binary mode keeps the bytes exactly as stored, which binary tables need. An empty file gives an
// empty vector; one that can't be opened throws, and main prints the message.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Can not open '" + path + "'.");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <class TRow>
void Dump(const std::string& path) {
    Framework::DataTable<TRow> table;
    table.ParseData(path, ReadFile(path));
    // The replace handler puts a substitute character where a string holds invalid UTF-8; the
    // default handler would throw and end the dump.
    std::cout << TablesTool::TableJson::FromTable(table).dump(
                     2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
}

template <class TRow>
void Convert(const std::string& input, const std::string& output) {
    // Tested before anything is read or opened, so a wrong name leaves an existing file as it was.
    if (!Framework::DataTableBase::IsBinaryAsset(output)) {
        throw std::runtime_error("'" + output + "' must end in .bytes, or the game would read it as text.");
    }
    Framework::DataTable<TRow> table;
    table.ParseData(input, ReadFile(input));
    Framework::BinaryWriter file;
    for (const TRow& row : table.GetAllDataRows()) {
        // Each row gets its own writer so that its bytes are complete before they are added to the
        // file's writer as one record.
        Framework::BinaryWriter record;
        row.WriteDataRow(record);
        file.WriteRecord(record.Bytes());
    }
    // Opening truncates the old output, so it waits until the whole input has been parsed and
    // converted in memory.
    std::ofstream stream(output, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(file.Bytes().data()),
                 static_cast<std::streamsize>(file.Bytes().size()));
    // Flushing here brings out a late write error while it can still be reported. A failed open is
    // caught here too, as the stream stays in its failed state.
    if (!stream.flush()) throw std::runtime_error("Can not write '" + output + "'.");
}

// Runs command<TRow> for the row type named rowName.
template <class Command>
void WithRowType(const std::string& rowName, Command&& command) {
    // The row type must be known at compile time but the name comes at run time, so every type is
    // visited and compared. An unknown name would do nothing silently; the RowNames check on --row
    // keeps it out.
    GameMain::ForEachDataRowType([&]<class TRow>() {
        if (TRow::RowName == rowName) command.template operator()<TRow>();
    });
}

std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    GameMain::ForEachDataRowType([&]<class TRow>() { names.emplace_back(TRow::RowName); });
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Pinfall data-table tool: dump a table as JSON or convert a text table to binary.");
    app.require_subcommand(1);
    std::string row, input, output;

    CLI::App* dump =
        app.add_subcommand("dump", "Print the rows of a table (.bytes binary, else text) as JSON.");
    dump->add_option("FILE", input, "table file")->required();
    dump->add_option("--row", row, "row type, such as DRLevel")->required()->check(CLI::IsMember(RowNames()));

    CLI::App* convert = app.add_subcommand("convert", "Write the binary form of a text table.");
    convert->add_option("IN", input, "text table file")->required();
    convert->add_option("OUT", output, "binary table file, ending in .bytes")->required();
    convert->add_option("--row", row, "row type, such as DRLevel")
        ->required()
        ->check(CLI::IsMember(RowNames()));

    // Returns from main on a bad command line or a help request, so below here exactly one
    // subcommand was parsed.
    CLI11_PARSE(app, argc, argv);
    try {
        if (dump->parsed()) WithRowType(row, [&]<class TRow>() { Dump<TRow>(input); });
        if (convert->parsed()) WithRowType(row, [&]<class TRow>() { Convert<TRow>(input, output); });
    } catch (const std::exception& e) {
        std::cerr << "pinfall-tables: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
