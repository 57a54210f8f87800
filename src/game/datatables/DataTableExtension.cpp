/*
 * Maps a table name to the row type that must be instantiated for it, and turns comma-separated
 * cells into engine values. LoadDataTable splits the name, builds a class name, looks it up in the
 * registry and calls the loader stored there, which creates the table and starts its read. The
 * cell parsers share SplitParts, which fixes the number of parts before any number is parsed. Bad
 * table names are only logged, while malformed cells throw.
 */
#include "game/datatables/DataTableExtension.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <string>

#include "engine/Log.h"
#include "framework/datatable/DataTableException.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DataRowTypes.h"
#include "game/datatables/TextCell.h"

namespace GameMain {

namespace {

using TableLoader = void (*)(Framework::DataTableManager& manager, std::string_view tableName,
                             std::string_view assetName, Framework::UserData userData);

// Each row type gets its own instantiation with the same signature, so a run-time string can
// select a compile-time type through a plain function pointer.
template <class TRow>
void CreateAndRead(Framework::DataTableManager& manager, std::string_view tableName,
                   std::string_view assetName, Framework::UserData userData) {
    // The table must exist first, because the read takes it as its target.
    Framework::DataTable<TRow>& table = manager.CreateDataTable<TRow>(tableName);
    manager.ReadData(table, assetName, DataTableExtension::DataTableAssetPriority, userData);
}

// "GameMain.DRLevel" -> the loader of DRLevel tables, for every row type of the game.
const std::map<std::string, TableLoader, std::less<>>& Registry() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe.
    static const auto registry = [] {
        std::map<std::string, TableLoader, std::less<>> loaders;
        ForEachDataRowType([&]<class TRow>() {
            // RowName already starts with "DR", so these keys match the DataRowClassPrefixName
            // plus row name that LoadDataTable builds. A repeated RowName would be dropped, as
            // emplace keeps the first entry.
            loaders.emplace(fmt::format("GameMain.{0}", TRow::RowName), &CreateAndRead<TRow>);
        });
        return loaders;
    }();
    return registry;
}

// Returns views into value, so the text must outlive the parts. Empty parts are passed on for the
// number parser to judge.
template <std::size_t N>
std::array<std::string_view, N> SplitParts(std::string_view value, std::string_view type) {
    std::array<std::string_view, N> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = value.find(',', start);
        bool last = i + 1 == N;
        // A comma must follow every part except the last. For N = 2, "1" fails at the first part
        // because no comma is found, and "1,2,3" fails at the second because one still is.
        if (last != (end == std::string_view::npos)) {
            throw Framework::DataTableException(
                fmt::format("'{0}' is not a {1}: {2} values separated by ',' expected.", value, type, N));
        }
        // On the last part end is npos, and substr cuts the oversized length to the rest of the
        // text.
        parts[i] = value.substr(start, end - start);
        start = end + 1;
    }
    return parts;
}

template <std::size_t N>
std::array<float, N> ParseReals(std::string_view value, std::string_view type) {
    std::array<float, N> reals{};
    auto parts = SplitParts<N>(value, type);
    for (std::size_t i = 0; i < N; ++i) reals[i] = TextCell::ParseFloat(parts[i]);
    return reals;
}

std::uint8_t ParseColorByte(std::string_view part) {
    int value = TextCell::ParseInt(part);
    // Checked while still an int, since the cast would wrap 300 to 44.
    if (value < 0 || value > 255) {
        throw Framework::DataTableException(fmt::format("'{0}' is not a colour byte (0 to 255).", part));
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

void DataTableExtension::LoadDataTable(Framework::DataTableManager& dataTableComponent,
                                       std::string_view dataTableName, std::string_view dataTableAssetName,
                                       Framework::UserData userData) {
    std::size_t separator = dataTableName.find('_');
    // At most one underscore is allowed: "Level" and "Level_Extra" pass, "Level_Extra_2" does not.
    if (dataTableName.empty() || (separator != std::string_view::npos &&
                                  dataTableName.find('_', separator + 1) != std::string_view::npos)) {
        Engine::Log::Warning("Data table name is invalid.");
        return;
    }
    // "Level_Extra" gives row name "Level" and table name "Extra"; without an underscore, npos as
    // the length keeps the whole text and the table name is empty.
    std::string_view rowName = dataTableName.substr(0, separator);
    std::string_view tableName =
        separator == std::string_view::npos ? "" : dataTableName.substr(separator + 1);
    std::string className = fmt::format("{0}{1}", DataRowClassPrefixName, rowName);
    auto found = Registry().find(className);
    if (found == Registry().end()) {
        Engine::Log::Warning("Can not get data row type with class name '{0}'.", className);
        return;
    }
    found->second(dataTableComponent, tableName, dataTableAssetName, userData);
}

// Expects the full key, such as "GameMain.DRLevel"; the bare "Level" returns false.
bool DataTableExtension::HasDataRowType(std::string_view dataRowClassName) {
    return Registry().contains(dataRowClassName);
}

// Parts must be whole numbers from 0 to 255, as in "255,128,0,255"; ParseColor reads reals and
// applies no range check.
Color32 DataTableExtension::ParseColor32(std::string_view value) {
    auto parts = SplitParts<4>(value, "Color32");
    return {ParseColorByte(parts[0]), ParseColorByte(parts[1]), ParseColorByte(parts[2]),
            ParseColorByte(parts[3])};
}

Engine::Color DataTableExtension::ParseColor(std::string_view value) {
    auto v = ParseReals<4>(value, "Color");
    return {v[0], v[1], v[2], v[3]};
}

Engine::Quat DataTableExtension::ParseQuaternion(std::string_view value) {
    auto v = ParseReals<4>(value, "Quaternion");
    return {v[0], v[1], v[2], v[3]};
}

Engine::Rect DataTableExtension::ParseRect(std::string_view value) {
    auto v = ParseReals<4>(value, "Rect");
    return {v[0], v[1], v[2], v[3]};
}

Engine::Vec2 DataTableExtension::ParseVector2(std::string_view value) {
    auto v = ParseReals<2>(value, "Vector2");
    return {v[0], v[1]};
}

Engine::Vec3 DataTableExtension::ParseVector3(std::string_view value) {
    auto v = ParseReals<3>(value, "Vector3");
    return {v[0], v[1], v[2]};
}

Engine::Vec4 DataTableExtension::ParseVector4(std::string_view value) {
    auto v = ParseReals<4>(value, "Vector4");
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace GameMain
