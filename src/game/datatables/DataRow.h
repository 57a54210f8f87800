// Base of the game's row types: one field list per row type drives both parsers, the binary writer and
// any other field visitor. Rows are owned by their data table; fields are set only by the parsers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataRowBase.h"
#include "game/datatables/BinaryRowReader.h"
#include "game/datatables/BinaryRowWriter.h"
#include "game/datatables/TextRowReader.h"

namespace GameMain {

// TRow declares `template <class Self, class Visitor> static void VisitFields(Self& row, Visitor& visit)`,
// calling visit(name, field) for every field after the Id in file order, and befriends DataRow<TRow>.
template <class TRow>
class DataRow : public Framework::DataRowBase {
public:
    int Id() const final { return m_Id; }

    bool ParseDataRow(std::string_view dataRowString) final {
        TextRowReader reader(dataRowString);
        m_Id = reader.ReadId();
        return Fill(reader);
    }

    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, std::size_t startIndex,
                      std::size_t length) final {
        BinaryRowReader reader(dataRowBytes, startIndex, length);
        m_Id = reader.ReadId();
        return Fill(reader);
    }

    // Appends the row's binary record (the Id and every field, without the length prefix).
    void WriteDataRow(Framework::BinaryWriter& writer) const {
        BinaryRowWriter fieldWriter(writer);
        VisitAllFields(fieldWriter);
    }

    // Calls visit(name, const field&) for the Id and then every field, in file order.
    template <class Visitor>
    void VisitAllFields(Visitor& visit) const {
        visit(std::string_view("Id"), m_Id);
        TRow::VisitFields(static_cast<const TRow&>(*this), visit);
    }

private:
    template <class Reader>
    bool Fill(Reader& reader) {
        auto& row = static_cast<TRow&>(*this);
        TRow::VisitFields(row, reader);
        if constexpr (requires { row.GeneratePropertyArray(); }) row.GeneratePropertyArray();
        return true;
    }

    int m_Id = 0;
};

}  // namespace GameMain
