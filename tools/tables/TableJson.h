// Turns parsed rows into JSON objects keyed by field name, for the dump command of pinfall-tables.
// Fields keep their file order. Stateless; floats are written in their shortest form so 0.15 reads as 0.15.
#pragma once

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace TablesTool {

class TableJson {
public:
    // Every field of row by name; keyed rows add their (key, value) pairs under the array's name.
    template <class TRow>
    static nlohmann::ordered_json FromRow(const TRow& row) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        FieldWriter writer{object};
        row.VisitAllFields(writer);
        if constexpr (requires { row.InteractiveResultPairs(); }) {
            object["InteractiveResult"] = row.InteractiveResultPairs().Pairs();
        }
        if constexpr (requires { row.TypePairs(); }) object["Type"] = row.TypePairs().Pairs();
        return object;
    }

    template <class TTable>
    static nlohmann::ordered_json FromTable(const TTable& table) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const auto& row : table.GetAllDataRows()) rows.push_back(FromRow(row));
        return rows;
    }

private:
    struct FieldWriter {
        nlohmann::ordered_json& Object;
        template <class T>
        void operator()(std::string_view name, const T& value) {
            Object[std::string(name)] = value;
        }
        void operator()(std::string_view name, const float& value) {
            Object[std::string(name)] = Shortest(value);
        }
    };

    // The double that prints like the float's shortest round-trip text.
    static double Shortest(float value) {
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        double widened = 0;
        std::from_chars(text, end, widened);
        return widened;
    }
};

}  // namespace TablesTool
