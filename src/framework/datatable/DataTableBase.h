// The untyped part of a data table: its name, its rows in file order, lookups by id, whole-file parsing.
// Owned by the DataTableManager; DataTable<T> is the typed view the game reads through.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/datatable/DataRowBase.h"

namespace Framework {

class DataTableBase {
public:
    DataTableBase(std::type_index rowType, std::string name) : m_RowType(rowType), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    std::type_index RowType() const { return m_RowType; }
    // Empty for the one table of a row type.
    const std::string& Name() const { return m_Name; }
    int Count() const { return static_cast<int>(m_Rows.size()); }
    bool HasDataRow(int id) const { return m_IndexById.contains(id); }

    // A name ending in ".bytes" is a binary table, any other a text table.
    static bool IsBinaryAsset(std::string_view assetName);

    // Replaces every row with those of one whole file, text or binary by the asset-name rule. Throws
    // DataTableException naming the file, the line or record and the cell or field; the old rows then stay.
    void ParseData(std::string_view assetName, std::span<const std::uint8_t> content);

protected:
    const DataRowBase* FindRow(int id) const;
    const DataRowBase* MaxIdRow() const { return m_Rows.empty() ? nullptr : m_Rows[m_MaxIdIndex].get(); }
    const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return m_Rows; }
    virtual std::unique_ptr<DataRowBase> NewRow() const = 0;

private:
    class Builder;

    std::type_index m_RowType;
    std::string m_Name;
    std::vector<std::unique_ptr<DataRowBase>> m_Rows;
    std::unordered_map<int, std::size_t> m_IndexById;
    std::size_t m_MaxIdIndex = 0;
};

}  // namespace Framework
