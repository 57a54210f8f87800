// The table of one row type: rows by id, the row count, the highest-id row and all rows in file order.
// Owned by the DataTableManager; the rows it hands out live as long as the table and are read-only.
#pragma once

#include <ranges>
#include <typeindex>

#include "framework/datatable/DataTableBase.h"

namespace Framework {

template <class TRow>
class DataTable final : public DataTableBase {
public:
    explicit DataTable(std::string name = {}) : DataTableBase(typeid(TRow), std::move(name)) {}

    // None when the table has no row with that id.
    const TRow* GetDataRow(int id) const { return static_cast<const TRow*>(FindRow(id)); }
    // None when the table is empty.
    const TRow* GetMaxIdDataRow() const { return static_cast<const TRow*>(MaxIdRow()); }
    // Every row, in file order, as const TRow&; a view, so it allocates nothing.
    auto GetAllDataRows() const {
        return Rows() | std::views::transform(
                            [](const auto& row) -> const TRow& { return static_cast<const TRow&>(*row); });
    }

protected:
    std::unique_ptr<DataRowBase> NewRow() const override { return std::make_unique<TRow>(); }
};

}  // namespace Framework
