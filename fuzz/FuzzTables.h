// Reads one input as a table: its first byte picks the row type (in the order of the game's list of row
// types), the rest is the file. A bad file fails its load with a DataTableException; anything else (a
// crash, another exception, a sanitizer report) is a finding.
#pragma once

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableException.h"
#include "game/datatables/DataRowTypes.h"

namespace PinfallFuzz {

inline void ParseAsRowType(std::string_view assetName, const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
    if (size == 0 || !quiet) return;
    const int rowType = data[0] % 13;
    int index = 0;
    GameMain::ForEachDataRowType([&]<class TRow>() {
        if (index++ != rowType) return;
        Framework::DataTable<TRow> table;
        try {
            table.ParseData(assetName, std::span<const std::uint8_t>(data + 1, size - 1));
        } catch (const Framework::DataTableException&) {
        }
    });
}

}  // namespace PinfallFuzz
